#pragma once
// What the player hears: every AudioSource of the loaded scenes mixed into
// stereo as the game drives it, with no sound device of its own (the
// window feeds a device or a file with what Render makes).
//
// Each Play and PlayOneShot starts a voice of the clip's sound file; a
// looping source's own clip loops until the source stops. A voice follows
// its source: volume, mute, pitch, and for a clip heard in space its place
// relative to the ears. A voice whose source is gone plays out where it
// was last. Under the listener's global pause voices hold where they are,
// silent (but for sources that ignore it), and go on when it is released.
//
// In space: full level up to the clip's min distance, falling as min/d and
// fading to nothing at its max distance; panned by the direction from the
// ears (never fully into one ear); pitched by the speed at which the source
// comes nearer or moves away (Doppler). Music and UI clips are heard as
// they are. The sum passes a limiter that holds every sample under -1 dBFS.
#include "platform/audio/clip_library.h"
#include "platform/core/ref.h"
#include "platform/core/vec3.h"

#include <cstdint>
#include <map>
#include <vector>

namespace patrol {

class AudioSource;

// Where the ears are: the camera the world is drawn through.
struct ListenerPose {
    Vec3 position;
    Vec3 right = Vec3::right();
};

struct StereoGain {
    float left = 1, right = 1;
};

// 1 up to minDistance, min/d beyond, fading linearly to 0 at maxDistance.
float DistanceGain(float distance, float minDistance, float maxDistance);
// The gain of each ear for a clip heard in space at `source`.
StereoGain SpatialGain(const ListenerPose& ears, Vec3 source, float minDistance, float maxDistance);

class AudioMixer {
public:
    explicit AudioMixer(int outputRate = 44100, ClipLibrary clips = ClipLibrary());

    int rate() const { return rate_; }
    ClipLibrary& clips() { return clips_; }

    // The ears now: the drawing camera, else the first enabled listener, else the origin.
    static ListenerPose CurrentEars();
    // Brings the voices in line with the sources at unscaled time `now`;
    // once a frame, after the engine's frame.
    void Sync(double now);
    void Sync(double now, const ListenerPose& ears);
    // `frames` stereo frames (left, right interleaved) of what plays now.
    void Render(float* stereo, int frames);
    // Voices sounding or held, for tests and the frame overlay.
    int voiceCount() const { return static_cast<int>(voices_.size()); }

private:
    struct Voice {
        const ClipData* clip = nullptr;
        Ref<AudioSource> source;
        double position = 0; // in the clip's samples
        bool loop = false;
        bool held = false; // under the global pause
        bool music = false;
        float level = 1, pitch = 1; // the source's, as last seen
        bool ignoresPause = false;
        Vec3 where;
        float lastDistance = -1;
        float approach = 0; // smoothed speed away from the ears, units per second
        float step = 1;     // clip samples per output frame
        StereoGain gain, target;
        std::uint64_t id = 0;
    };
    struct Tracked {
        Ref<AudioSource> source;
        int playCount = 0;
        std::uint64_t loopVoice = 0; // the looping voice of the source's own clip, 0 for none
    };

    Voice* FindVoice(std::uint64_t id);
    std::uint64_t Start(AudioSource& source, const std::string& clipName, bool loop);
    void Follow(Voice& v, const ListenerPose& ears, double dt);

    int rate_;
    ClipLibrary clips_;
    std::vector<Voice> voices_;
    std::map<const AudioSource*, Tracked> tracked_;
    std::uint64_t nextId_ = 1;
    double lastSync_ = -1;
    float limiter_ = 1; // the limiter's gain now
};

} // namespace patrol
