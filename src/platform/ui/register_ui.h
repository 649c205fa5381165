#pragma once

namespace patrol {

class TypeRegistry;

// The widgets and their enums, by the names content and the driver use.
void RegisterUiTypes(TypeRegistry& r);

} // namespace patrol
