#pragma once
namespace patrol {

class TypeRegistry;

// The component that ties an object to the nodes of its model.
void RegisterModelTypes(TypeRegistry& r);

} // namespace patrol
