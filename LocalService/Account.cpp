/*
 * Turns a stored account into the JSON objects the handlers answer with; nothing here changes the
 * account.
 */
#include "LocalService/Account.h"

namespace cadro::local {

QJsonObject Account::user() const
{
    return {{"id", id},
            {"email", email},
            {"name", name},
            {"email_confirmed", emailConfirmed},
            {"is_guest", isGuest},
            {"created_at", createdAt}};
}

QJsonObject Account::profileAnswer() const
{
    // A copy, so the defaults and extra keys below stay out of the stored profile.
    QJsonObject answer = profile;
    if (!answer.contains(QLatin1String("conversation_profile")))
        answer.insert("conversation_profile", QJsonObject{});
    // insert() replaces a key of the same name, so the account's own fields win over the
    // profile's.
    answer.insert("developer_mode", developerMode);
    answer.insert("created_at", createdAt);
    answer.insert("updated_at", updatedAt);
    return {{"user", user()}, {"profile", answer}};
}

QJsonObject Account::personalization() const
{
    // The coach's confidence grows with the votes it has learned from.
    const qint64 votes = likesCount + rejectsCount;
    // 9 votes still give "Learning", 10 give "Growing" and 30 give "Confident".
    const char *label = votes == 0 ? "New" : votes < 10 ? "Learning" : votes < 30 ? "Growing" : "Confident";
    return {{"likes_count", likesCount}, {"rejects_count", rejectsCount}, {"confidence_label", label}};
}

} // namespace cadro::local
