/*
 * Logs one fixed line per callback and keeps no state, so each show and hide leaves a pair.
 */
#include "screens/privacy/my_test.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"

namespace patrol {

void MyTest::Describe(TypeBuilder<MyTest>& t)
{
    t.Base<Behaviour>();
}

void MyTest::OnEnable()
{
    Log::Write("Screen Enabled");
}

void MyTest::OnDisable()
{
    Log::Write("Screen Disabled");
}

} // namespace patrol
