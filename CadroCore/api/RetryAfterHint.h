#pragma once

#include <QByteArray>
#include <optional>

namespace cadro {

// What a boolean "retry_after_ms" means: the endpoints that send one differ.
enum class RetryHintBooleans {
    Ignored,    // no hint
    AsOneOrZero // true waits 1 ms, false 0
};

// An error body's "retry_after_ms" in milliseconds: a number cut toward zero (clamped to
// 64 bits, as only the smaller of it and a cap is ever used), or a decimal text ("+"/"-"
// and digits only, within 64 bits); a boolean as `booleans` says; none for anything else
// or a body that is not a JSON object.
std::optional<qint64> readRetryAfterHint(const QByteArray &errorBody, RetryHintBooleans booleans);

} // namespace cadro
