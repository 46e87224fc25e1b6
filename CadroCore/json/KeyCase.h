#pragma once

#include <QString>

namespace cadro::json {

// Record field name to wire key: "refreshToken" -> "refresh_token", "updateURL" -> "update_url".
// Words start at an upper-case letter; in a run of capitals the last one before a
// lower-case letter starts the next word ("myURLValue" -> "my_url_value").
QString toSnakeCase(QStringView fieldName);

// Wire key to field name, applied to every key before matching. A key with no underscore
// between its first and last non-underscore characters is taken unchanged; otherwise the
// leading and trailing underscores stay, the middle is split at underscores (empty pieces
// dropped), the first piece is lower-cased and every further piece capitalised.
// "is_final" -> "isFinal", "isFinal" -> "isFinal", "_a_b_" -> "_aB_".
QString fromSnakeCase(QStringView key);

} // namespace cadro::json
