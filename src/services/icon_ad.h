#pragma once
// One promoted app of the cross-promotion feed: the record as the server
// sends it, and the icon downloaded for it at run time.
#include "platform/net/sprite.h"
#include "platform/net/texture.h"

#include <memory>
#include <string>

namespace patrol {

class IconAd {
public:
    // From the feed (its keys are these names).
    int id = 0;
    std::string bundle_id; // store package identifier of the promoted app
    std::string image_url;
    bool active = false;
    std::string image_link; // the icon that is downloaded
    std::string hit_link;

    // Run time.
    std::shared_ptr<const Texture> myTexture;
    std::shared_ptr<const Sprite> spriteRunTime;
    bool ready = false; // both of the above exist

    // Opens the promoted app's page in the store.
    void CallIcon() const;
};

} // namespace patrol
