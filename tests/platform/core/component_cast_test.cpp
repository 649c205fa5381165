// Casts of components remember their answers per pair of types: the first
// answer and every later one must be what dynamic_cast says, pointer
// adjustments of multiple bases included.
#include "support/engine_fixture.h"

#include <vector>

namespace patrol::test {
namespace {

class Shape : public Behaviour {};
class Round : public Shape {};
class Square : public Shape {};
struct Noisy {
    virtual ~Noisy() = default;
    int volume = 3;
};
class Loud : public Behaviour, public Noisy {};
// The component part not first in the object: a cast must move the pointer.
class Echo : public Noisy, public Behaviour {};

template <class T> void ExpectSameAsDynamicCast(const std::vector<Component*>& components)
{
    for (int pass = 0; pass < 2; ++pass) // the first answer, then the remembered one
        for (Component* c : components)
            EXPECT_EQ(ComponentCast<T>(c), dynamic_cast<T*>(c))
                << "asked for " << typeid(T).name() << " of " << typeid(*c).name() << ", pass " << pass;
}

class ComponentCastTest : public EngineTest {};

TEST_F(ComponentCastTest, AnswersAsDynamicCastDoesFirstAndLater)
{
    GameObject* g = GameObject::Create("Holder");
    const std::vector<Component*> components{g->transform(), g->AddComponent<Round>(),
                                             g->AddComponent<Square>(), g->AddComponent<Loud>(),
                                             g->AddComponent<Echo>()};
    ExpectSameAsDynamicCast<Component>(components);
    ExpectSameAsDynamicCast<Behaviour>(components);
    ExpectSameAsDynamicCast<Transform>(components);
    ExpectSameAsDynamicCast<Shape>(components);
    ExpectSameAsDynamicCast<Round>(components);
    ExpectSameAsDynamicCast<Square>(components);
    ExpectSameAsDynamicCast<Loud>(components);
    ExpectSameAsDynamicCast<Echo>(components);
    ExpectSameAsDynamicCast<Noisy>(components); // an interface, not a component
    EXPECT_EQ(ComponentCast<Shape>(nullptr), nullptr);

    // Through the lookups the game uses.
    EXPECT_EQ(g->GetComponent<Shape>(), components[1]);
    EXPECT_EQ(g->GetComponents<Shape>().size(), 2u);
    Echo* echo = g->GetComponent<Echo>();
    ASSERT_NE(echo, nullptr);
    EXPECT_EQ(echo->volume, 3);
    EXPECT_EQ(static_cast<Component*>(echo), components[4]);
    EXPECT_EQ(components[1]->GetComponent<Loud>(), components[3]);
}

} // namespace
} // namespace patrol::test
