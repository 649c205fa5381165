/*
 * Enters the UI enums and widget types in a type registry under string names, the enums first and
 * then the types.
 */
#include "platform/ui/register_ui.h"

#include "platform/core/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_arrow.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"

namespace patrol {

void RegisterUiTypes(TypeRegistry& r)
{
    // The strings stand apart from the C++ enumerators: renaming an enumerator leaves its
    // registered name as it was, while editing a string changes the name content has to use.
    r.AddEnum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                         {"UpperCenter", TextAnchor::UpperCenter},
                                         {"UpperRight", TextAnchor::UpperRight},
                                         {"MiddleLeft", TextAnchor::MiddleLeft},
                                         {"MiddleCenter", TextAnchor::MiddleCenter},
                                         {"MiddleRight", TextAnchor::MiddleRight},
                                         {"LowerLeft", TextAnchor::LowerLeft},
                                         {"LowerCenter", TextAnchor::LowerCenter},
                                         {"LowerRight", TextAnchor::LowerRight}});
    // The values of Image's type and fillMethod fields; an enumerator added in C++ needs its own
    // pair here to have a name.
    r.AddEnum<ImageType>("ImageType", {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
    r.AddEnum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                         {"Vertical", FillMethod::Vertical},
                                         {"Radial90", FillMethod::Radial90},
                                         {"Radial180", FillMethod::Radial180},
                                         {"Radial360", FillMethod::Radial360}});

    // Widget goes in ahead of the five classes that derive from it and name it as their base;
    // Canvas derives from Behaviour instead.
    r.Add<Canvas>("Canvas");
    r.Add<Widget>("Widget");
    r.Add<Button>("Button");
    r.Add<Text>("Text");
    r.Add<Slider>("Slider");
    r.Add<Image>("Image");
    r.Add<PointerArrow>("PointerArrow");
}

} // namespace patrol
