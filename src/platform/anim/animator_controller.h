#pragma once
// An animator's state table, read from content/animators/<Name>.json and
// shared by every animator that names it: which clip each state plays, and
// which parameters move it to which state, with how long a cross-fade. See
// docs/content.md ("Animator state tables") for the file.
#include <string>
#include <string_view>
#include <vector>

namespace patrol {

struct AnimatorController {
    struct State {
        std::string name;
        std::string clip; // a clip of the animator's model
        bool loop = true; // else it stops on its last pose
        float speed = 1;  // times the clip's own pace
        // Metres the model travels over one pass of its clip; above 0 the
        // clip's pace follows the animator's ground speed instead of `speed`,
        // so feet on the ground keep still on it.
        float stride = 0;
    };
    struct Condition {
        std::string parameter;
        bool value = true; // "!name" in the file asks for false
    };
    struct Transition {
        int from = -1; // state index; -1 for any state but the target
        int to = 0;
        std::vector<Condition> when; // all must hold
        bool atEnd = false;          // also waits until the state has played its clip through once
        float fade = 0.25f;          // s of cross-fade
    };

    std::string file; // for messages
    std::vector<State> states;
    std::vector<Transition> transitions; // tried in file order; the first that holds is taken
    int entry = 0;

    int FindState(std::string_view name) const;

    // The table named, read once and kept; null with `error` naming the file
    // and what is wrong.
    static const AnimatorController* Find(std::string_view name, std::string& error);
    // Forgets every table read (tests that write their own content).
    static void Clear();
};

} // namespace patrol
