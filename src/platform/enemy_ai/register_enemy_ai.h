#pragma once
namespace patrol {

class TypeRegistry;

// AI-driven gangsters and their guns.
void RegisterEnemyAiTypes(TypeRegistry& r);

} // namespace patrol
