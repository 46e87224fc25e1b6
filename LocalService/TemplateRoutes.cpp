/*
 * Serves an account's meeting templates, stored as JSON records and changed by reading the record,
 * editing the object and writing it back. Each handler asks for the account first, so a request
 * without a valid bearer is refused before a template is touched. What the client gets is not the
 * stored object but a version in which the time of last use has become words.
 */
#include "LocalService/TemplateRoutes.h"

#include "LocalService/RecordKinds.h"
#include "LocalService/Refusal.h"
#include "LocalService/Router.h"
#include "LocalService/ServiceState.h"
#include "ServiceKit/DemoMeeting.h"

namespace cadro::local {

namespace {

const QString kTemplateNotFound = QStringLiteral("Template not found");

// Returns the mode unchanged when it is one of the two known ones, so that the check can stand
// inside an insert.
QString checkedMode(const QString &mode)
{
    if (mode != u"sales" && mode != u"coldcalling")
        refuse(422, QStringLiteral("Field \"mode\" must be \"sales\" or \"coldcalling\"."),
               QStringLiteral("validation_error"));
    return mode;
}

// The trimmed name is what gets stored: "  Discovery " becomes "Discovery", and a name of spaces
// alone is refused.
QString checkedName(const QString &name)
{
    if (name.trimmed().isEmpty())
        refuse(422, QStringLiteral("A template needs a name."), QStringLiteral("validation_error"));
    return name.trimmed();
}

// "Never", "Today", "Yesterday" or "<n> days ago", from the stored time of last use.
QString lastUsedText(const QJsonObject &stored, const QDateTime &now)
{
    // A template that was never used has no such field; the empty text gives an invalid date.
    const QDateTime used = QDateTime::fromString(stored.value("last_used_at").toString(), Qt::ISODate);
    if (!used.isValid())
        return QStringLiteral("Never");
    // Counts calendar days, not spans of 24 hours: a use at 23:00 reads as "Yesterday" two hours
    // later.
    const qint64 days = used.date().daysTo(now.date());
    // A last use after now, as when the clock was set back, also counts as today.
    if (days <= 0)
        return QStringLiteral("Today");
    if (days == 1)
        return QStringLiteral("Yesterday");
    return QStringLiteral("%1 days ago").arg(days);
}

// Works on a copy, and the words are made anew for each answer because they go out of date; they
// must not be written back to the store.
QJsonObject shown(const QJsonObject &stored, const QDateTime &now)
{
    QJsonObject setup = stored;
    setup.remove("last_used_at");
    setup.insert("last_used", lastUsedText(stored, now));
    return setup;
}

// The fields a create or an edit sends; an edit keeps what it leaves out.
void applyFields(QJsonObject &setup, const JsonInput &body)
{
    if (const auto name = body.optionalText("name"))
        setup.insert("name", checkedName(*name));
    if (const auto mode = body.optionalText("mode"))
        setup.insert("mode", checkedMode(*mode));
    if (const auto goals = body.optionalTextList("goals"))
        setup.insert("goals", QJsonArray::fromStringList(*goals));
    if (const auto context = body.optionalText("context"))
        setup.insert("context", *context);
}

service::WireReply createTemplate(const Call &call)
{
    const Account account = call.account();
    const JsonInput body = call.body();
    // applyFields passes over fields that are left out, which is right for an edit. A create needs
    // both of these, so they are checked here first.
    checkedName(body.text("name"));
    checkedMode(body.text("mode"));
    // Defaults for what the body may leave out. Without "last_used_at" the new template shows as
    // "Never".
    QJsonObject setup{{"id", RecordStore::newId(QStringLiteral("setup-"))},
                      {"goals", QJsonArray{}},
                      {"context", QString()},
                      {"usage_count", 0}};
    applyFields(setup, body);
    call.state.records.insert(RecordKind::setup, account.id, call.state.now().toMSecsSinceEpoch(), setup);
    return jsonReply(shown(setup, call.state.now()));
}

service::WireReply editTemplate(const Call &call)
{
    const Account account = call.account();
    QJsonObject setup = call.state.records.get(RecordKind::setup, account.id, call.id(), kTemplateNotFound);
    // A refusal here throws before the update, so a bad field leaves the stored template as it
    // was.
    applyFields(setup, call.body());
    call.state.records.update(RecordKind::setup, account.id, setup);
    return jsonReply(shown(setup, call.state.now()));
}

service::WireReply deleteTemplate(const Call &call)
{
    // A second delete of the same id removes no row and is answered with 404.
    if (!call.state.records.remove(RecordKind::setup, call.account().id, call.id()))
        refuse(404, kTemplateNotFound, QStringLiteral("not_found"));
    return noContent();
}

service::WireReply useTemplate(const Call &call)
{
    const Account account = call.account();
    QJsonObject setup = call.state.records.get(RecordKind::setup, account.id, call.id(), kTemplateNotFound);
    // A missing count reads as 0, so the first use makes it 1.
    setup.insert("usage_count", setup.value("usage_count").toInteger() + 1);
    // Must stay in the format lastUsedText parses, or the template would show as "Never".
    setup.insert("last_used_at", call.state.now().toString(Qt::ISODate));
    call.state.records.update(RecordKind::setup, account.id, setup);
    return jsonReply(shown(setup, call.state.now()));
}

} // namespace

QJsonArray listedTemplates(ServiceState &state, qint64 account)
{
    QJsonArray setups;
    for (const QJsonObject &stored : state.records.list(RecordKind::setup, account))
        setups.append(shown(stored, state.now()));
    return setups;
}

void addTemplateRoutes(Router &router)
{
    router.add("GET", "/setup-options", [](const Call &call) {
        // Called only for its refusal when nobody is signed in; the catalogue is the same for
        // every account.
        call.account();
        return jsonReply(service::DemoMeeting::catalogue());
    });
    router.add("GET", "/saved-setups",
               [](const Call &call) { return jsonReply(listedTemplates(call.state, call.account().id)); });
    router.add("POST", "/saved-setups", createTemplate);
    router.add("PATCH", "/saved-setups/{}", editTemplate);
    router.add("DELETE", "/saved-setups/{}", deleteTemplate);
    // One segment longer than the patterns above, so it cannot be confused with them.
    router.add("POST", "/saved-setups/{}/use", useTemplate);
}

} // namespace cadro::local
