#pragma once
namespace patrol {
class TypeRegistry;
// Registers the behaviours of the screens before play: the main menu, the
// horse, vehicle and level selections, the loading screen and the consent
// panel.
void RegisterScreensTypes(TypeRegistry& r);
} // namespace patrol
