#pragma once
// Walks its object from point to point along the children of `path`: each
// frame it turns to face the point it is heading for and moves forwards at
// `speed`; within `minDistance` of that point it picks the next one (and does
// not move in that frame). Forwards the walk ends for good at the last child
// (logged as "outside"); `reverse` walks from the last child to the first and
// loops for ever; `rand` picks the next point at random among the first
// `waypoints.size()` children, for ever.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <random>
#include <vector>

namespace patrol {

class GameObject;

class MyWayPoint final : public Behaviour {
public:
    Ref<GameObject> path;                   // its children, in order, are the route
    std::vector<Ref<GameObject>> waypoints; // only the count is used: the range of a random pick
    float minDistance = 0;                  // arrival radius, world units
    float speed = 0;                        // world units per second
    bool rand = false;
    bool go = true; // cleared when a forward walk ends
    bool reverse = false;

    void Start() override;
    void Update() override;

    static void Describe(TypeBuilder<MyWayPoint>& t);

private:
    void ChooseNext(int count);

    int num = 0; // child of `path` being approached
    std::minstd_rand rng_;
};

} // namespace patrol
