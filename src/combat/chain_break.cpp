/*
 * Writes a line to the log when the joint breaks.
 */
#include "combat/chain_break.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"

#include <charconv>
#include <string>

namespace patrol {

void ChainBreak::Describe(TypeBuilder<ChainBreak>& t)
{
    t.Base<Behaviour>();
}

void ChainBreak::OnJointBreak(float breakForce)
{
    char text[32];
    // to_chars adds no terminating zero, so the returned end pointer bounds the string; 12.5 gives
    // "12.5".
    const auto end = std::to_chars(text, text + sizeof text, breakForce).ptr;
    Log::Write("chain broke: " + std::string(text, end));
}

} // namespace patrol
