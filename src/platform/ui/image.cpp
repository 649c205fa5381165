/*
 * Registers the image's fields and holds its fill amount to 0..1.
 */
#include "platform/ui/image.h"

#include "platform/core/mathf.h"
#include "platform/core/type_registry.h"

#include <cmath>

namespace patrol {

void Image::SetFillAmount(float v)
{
    // NaN is tested first because comparisons with it are false, so a clamp may let it through.
    fillAmount_ = std::isnan(v) ? 0.0f : Mathf::Clamp01(v);
}

void Image::Describe(TypeBuilder<Image>& t)
{
    // fillAmount is written through SetFillAmount, so values set by name are clamped too.
    t.Base<Widget>()
        .Field<&Image::sprite>("sprite")
        .Field<&Image::color>("color")
        .Field<&Image::raycastTarget>("raycastTarget")
        .Field<&Image::imageType>("type")
        .Field<&Image::fillMethod>("fillMethod")
        .Property<float>(
            "fillAmount", [](const Image& i) { return i.fillAmount(); },
            [](Image& i, float v) { i.SetFillAmount(v); });
}

} // namespace patrol
