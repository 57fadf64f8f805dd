#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CustomUI;
class GameCenter;
class RequestChain;

// The result code of a refused token.
constexpr int32_t kChipsUnauthorised = 401;

// A data reply's result code as the data pages take it: 0 is a success
// (true). A refused token asks `center` (when there is one) for a fresh one,
// its reply tagged `tag`; any other code is shown on `page`.
bool ChipsReplySucceeded(CustomUI& page, int32_t result, GameCenter* center, const std::string& tag);

// The same with the token asked once: a refusal while `asked` is set is
// shown like any other failure, so a server that keeps refusing gets no
// endless loop of token requests; a success clears `asked` again.
bool ChipsReplySucceededOnce(CustomUI& page, int32_t result, bool& asked, GameCenter* center,
                             const std::string& tag);

// A reply of `chain`'s `step` (RequestChain::kNone: none of its steps): the
// chain hears of it first, so that a chain that retries failures asks a
// failed step again. A refused token is not asked again (the fresh token
// starts the chain), and a failure the member has heard of already shows
// nothing. Otherwise as ChipsReplySucceededOnce with `asked`, or as
// ChipsReplySucceeded without.
bool ChipsStepReplySucceeded(CustomUI& page, RequestChain& chain, size_t step, int32_t result, bool* asked,
                             GameCenter* center, const std::string& tag);
