/*
 * Gives a fake service its answers: account routes that work on accounts held in memory, fixed
 * replies from a table, and two demos that run on the system clock. installCannedRoutes() sets
 * them all up on the service it is given. The handlers that need accounts share one LocalAccounts
 * object, so an account made by one request is found by the next. Every successful sign-in answers
 * with a token pair, which the profile and refresh handlers later match back to its account.
 */
#include "tests/support/fake/CannedRoutes.h"

#include "CadroCore/account/IdentityToken.h"
#include "CadroCore/common/SystemLiveClock.h"
#include "ServiceKit/DemoMeeting.h"
#include "ServiceKit/DemoPractice.h"
#include "tests/support/fake/FakeService.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

#include <memory>
#include <optional>

namespace cadro::test {

namespace {

// Holds only plain pointers to string literals and a number, so that the whole table can be
// constexpr; the reply objects are made from it when the routes are installed.
struct CannedReply {
    const char *method;
    const char *path;
    int status;
    // Empty for an answer without content, such as the 204 of the DELETE route.
    const char *body;
};

// Every canned HTTP answer, in one place.
constexpr CannedReply kCannedReplies[] = {
    {"GET", "/app-config", 200, R"({"flags":{},"version":{"status":"ok"}})"},
    // Voice practice: one scenario, no personalities of the user's own, one voice, and a
    // practice that ends into feedback at once.
    {"GET", "/practice/scenarios", 200,
     R"([{"id":"local-discovery","title":"Discovery call","description":"A first call with a busy buyer.",)"
     R"("prospect_opener":"Hi, you have ten minutes.","context_label":"SaaS","user_defined":false}])"},
    {"GET", "/practice/personalities", 200, "[]"},
    {"GET", "/practice/voices", 200,
     R"({"provider":"local","preview_text":"Hello there.","quick_presets":[{"provider":"local","voice_id":"calm",)"
     R"("name":"Calm"}],"saved_presets":[],"voices":[],"filters":{},"catalog_available":false})"},
    {"POST", "/practice/sessions", 200,
     R"({"session_id":"local-practice","ws_token":"local","voice_pipeline":"standard",)"
     R"("scenario":{"id":"local-discovery","title":"Discovery call","prospect_opener":"Hi, you have ten minutes."}})"},
    {"POST", "/practice/sessions/local-practice/finish", 200,
     R"({"feedback":{"went_well":["You asked open questions."],"try_next":["Confirm the next step."],)"
     R"("suggested_phrase":"Shall we book thirty minutes next week?"}})"},

    // A history of one past meeting, with its detail, and the calls made from its page.
    {"GET", "/home", 200,
     R"({"latest_session":{"id":"local-meeting-1","mode":"sales","title":"Intro call with Acme",)"
     R"("started_at":"2025-03-04T09:00:00Z","ended_at":"2025-03-04T09:24:00Z","duration_seconds":1440,)"
     R"("signal_count":2,"summary":{"overview":"Acme wants a pilot in April.","next_steps":["Send the pilot plan"]}},)"
     R"("saved_setups":[],"session_count":1,"suggestions_rated":0,"last_session_reviewed":false,)"
     R"("recent_performance":{"sample_size":1,"window_size":5,"metrics":{"control":{"score":68},)"
     R"("confidence":{"score":74},"connection":{"score":81}}},)"
     R"("recent_performance_analysis":{"status":"ready","session_id":"local-meeting-1"}})"},
    {"GET", "/sessions", 200,
     R"([{"id":"local-meeting-1","mode":"sales","title":"Intro call with Acme",)"
     R"("started_at":"2025-03-04T09:00:00Z","ended_at":"2025-03-04T09:24:00Z","duration_seconds":1440,)"
     R"("signal_count":2,"summary":{"overview":"Acme wants a pilot in April."}}])"},
    {"GET", "/sessions/local-meeting-1", 200,
     R"({"id":"local-meeting-1","mode":"sales","title":"Intro call with Acme",)"
     R"("started_at":"2025-03-04T09:00:00Z","ended_at":"2025-03-04T09:24:00Z","duration_seconds":1440,)"
     R"("signal_count":2,"summary":{"overview":"Acme wants a pilot in April."},)"
     R"("transcript":[{"sequence":1,"speaker":0,"text":"Thanks for making the time.","offset_ms":2000},)"
     R"({"sequence":2,"speaker":1,"text":"Happy to. We need this live by April.","offset_ms":6500}],)"
     R"("signals":[{"id":"local-signal-1","suggestion":"Ask what happens if April slips.",)"
     R"("context":"Deadline","saved":false,"created_at":"2025-03-04T09:01:10Z","signal_type":"suggestion"}],)"
     R"("journey_analytics":{"headline":"From interest to a pilot","progress_made_pct":60,)"
     R"("start_position":"Curious","actual_end_position":"Pilot agreed","strong_moves":["Tied the pilot to April"],)"
     R"("missed_opportunities":["Budget owner"],"points":[{"label":"Deadline","reason":"Urgency surfaced",)"
     R"("progress_pct":40,"impact":2,"offset_ms":6500}]}})"},
    {"DELETE", "/sessions/local-meeting-1", 204, ""},
    {"POST", "/sessions/local-meeting-1/suggestion-ratings", 200, R"({"suggestions_rated":1,"suggestions_saved":0})"},
    {"POST", "/sessions/local-meeting-1/feedback", 200,
     R"({"last_session_reviewed":true,"session_outcome_saved":true,"coaching_profile_updated":false})"},
};

// The accounts of the local service, in memory for the life of the program: the demo
// account, and those signed up meanwhile. Each account has one pair of tokens, handed out
// at every sign-in, and takes only that pair.
struct LocalAccount {
    qint64 id = 0;
    QString email;
    QString name;
    QString password;
    // Empty until a PATCH of the profile stores an object here.
    QJsonObject conversationProfile;

    // Both tokens are derived from the id, so nothing has to be stored or renewed: account 1 has
    // "local-1-access" and "local-1-refresh" for as long as it exists.
    QString access() const { return QStringLiteral("local-%1-access").arg(id); }
    QString refresh() const { return QStringLiteral("local-%1-refresh").arg(id); }
    QJsonObject user() const
    {
        return {{"id", id}, {"email", email}, {"name", name}, {"email_confirmed", true}, {"is_guest", false}};
    }
    QJsonObject profileAnswer() const
    {
        return {{"user", user()}, {"profile", QJsonObject{{"conversation_profile", conversationProfile}}}};
    }
    // Registration, login, the social exchange and refresh all answer with this, so a client reads
    // one shape however it came by its session.
    FakeReply session() const
    {
        return FakeReply::json(200, QJsonObject{{"user", user()},
                                                {"auth", QJsonObject{{"token_type", "bearer"},
                                                                     {"access_token", access()},
                                                                     {"refresh_token", refresh()}}}});
    }
};

// Owns the accounts and finds them by address or token. The lookups return pointers into the list,
// and null when nothing matches. Such a pointer holds only until the next add(), since appending
// may move the elements, so handlers look the account up anew for each request and do not keep it.
class LocalAccounts {
public:
    LocalAccounts()
    {
        // The values follow the member order of LocalAccount, so a member added or moved there has
        // to be matched here and in add(). The demo account takes id 1.
        m_accounts.append({1, QString::fromLatin1(demoEmail), QStringLiteral("Demo User"),
                           QString::fromLatin1(demoPassword), {}});
    }

    // Addresses compare without the spaces around them and without letter case.
    LocalAccount *byEmail(const QString &email)
    {
        for (LocalAccount &account : m_accounts)
            if (account.email.compare(email.trimmed(), Qt::CaseInsensitive) == 0)
                return &account;
        return nullptr;
    }
    LocalAccount *byBearer(const RecordedRequest &request)
    {
        // The whole header value is compared, so account 1 is found by exactly "Bearer
        // local-1-access"; a missing header or another scheme finds nobody.
        for (LocalAccount &account : m_accounts)
            if (request.header("Authorization") == ("Bearer " + account.access()).toUtf8())
                return &account;
        return nullptr;
    }
    LocalAccount *byRefresh(const QString &token)
    {
        // An access token sent here finds no account, as its ending differs from that of the
        // refresh token.
        for (LocalAccount &account : m_accounts)
            if (account.refresh() == token)
                return &account;
        return nullptr;
    }
    LocalAccount &add(const QString &email, const QString &name, const QString &password)
    {
        // Accounts are never removed, so the size plus one is always an unused id: the first
        // account added after the demo account gets 2. The caller checks beforehand that the
        // address is new; no check is made here.
        m_accounts.append({m_accounts.size() + 1, email.trimmed(), name, password, {}});
        // The reference has the same short life as the lookup pointers; callers build the session
        // reply from it at once.
        return m_accounts.last();
    }

private:
    QList<LocalAccount> m_accounts;
};

// One answer for a bearer or refresh token that matches no account.
FakeReply notSignedIn() { return FakeReply::error(401, QStringLiteral("Not authenticated")); }

void installAccounts(FakeService &service)
{
    // Each handler below that uses the accounts captures this pointer by value, which keeps the
    // object alive after this function returns and for as long as one of those handlers exists.
    auto accounts = std::make_shared<LocalAccounts>();
    service.setHandler("POST", "/auth/register", [accounts](const RecordedRequest &request) {
        const QJsonObject body = request.json().toObject();
        const QString email = body.value("email").toString();
        // A missing or non-string member reads as an empty string, so it fails the checks below
        // without a case of its own. The first check that fails decides the answer: a malformed
        // address gets 422 even when the password is too short as well.
        const QString password = body.value("password").toString();
        if (!email.contains(QLatin1Char('@')))
            return FakeReply::error(422, QStringLiteral("Enter a valid email address."));
        // The size counts UTF-16 units: five are refused, six are accepted.
        if (password.size() < 6)
            return FakeReply::error(422, QStringLiteral("Password must be at least 6 characters."));
        // This check keeps addresses unique, which byEmail() relies on when it returns the first
        // match.
        if (accounts->byEmail(email))
            return FakeReply::error(409, QStringLiteral("An account with this email already exists."));
        return accounts->add(email, body.value("name").toString(), password).session();
    });
    service.setHandler("POST", "/auth/login", [accounts](const RecordedRequest &request) {
        const QJsonObject body = request.json().toObject();
        const LocalAccount *account = accounts->byEmail(body.value("email").toString());
        // Accounts made by a provider's sign-in have no password.
        if (!account || account->password.isEmpty() || body.value("password").toString() != account->password)
            return FakeReply::error(401, QStringLiteral("Incorrect email or password."));
        return account->session();
    });
    // The sign-in with Apple or Google: the account of the token's e-mail claim, made at its
    // first sign-in. When the token carries a nonce claim, it must be the SHA-256 of the
    // nonce sent beside it, as Apple's tokens carry it.
    service.setHandler("POST", "/auth/social/exchange", [accounts](const RecordedRequest &request) {
        const QJsonObject body = request.json().toObject();
        const QString provider = body.value("provider").toString();
        // The provider is checked but not stored, so the same e-mail address reaches the same
        // account through either one, including an account that was registered with a password.
        if (provider != u"apple" && provider != u"google")
            return FakeReply::error(422, QStringLiteral("Unsupported provider."));
        const std::optional<QJsonObject> claims = identityTokenClaims(body.value("identity_token").toString());
        // A token whose claims cannot be read gives an empty address, which the next check
        // refuses. Past that check `claims` is known to hold a value, so the code below
        // dereferences it without testing again.
        const QString email = claims ? claims->value("email").toString() : QString();
        if (!email.contains(QLatin1Char('@')))
            return FakeReply::error(401, QStringLiteral("Invalid identity token."));
        if (claims->contains("nonce")) {
            // toHex() writes lower-case digits and the comparison is exact, so the claim has to be
            // the 64 lower-case hex characters of the hash.
            const QByteArray hashed =
                QCryptographicHash::hash(body.value("nonce").toString().toUtf8(), QCryptographicHash::Sha256).toHex();
            if (claims->value("nonce").toString().toLatin1() != hashed)
                return FakeReply::error(401, QStringLiteral("Invalid identity token."));
        }
        // An existing account is returned as it stands; a name sent with this request does not
        // change it.
        if (LocalAccount *account = accounts->byEmail(email))
            return account->session();
        // A display_name in the body wins as soon as the member is present, even if it is empty;
        // the token's name claim is used only when the member is absent.
        const QString name = body.contains("display_name") ? body.value("display_name").toString()
                                                            : claims->value("name").toString();
        // The empty password marks the account as one that the login handler refuses.
        return accounts->add(email, name, QString()).session();
    });
    service.setHandler("POST", "/auth/refresh", [accounts](const RecordedRequest &request) {
        // A refresh hands back the same pair rather than a new one, so a refresh token can be used
        // repeatedly.
        const LocalAccount *account = accounts->byRefresh(request.json().toObject().value("refresh_token").toString());
        return account ? account->session() : notSignedIn();
    });
    service.setHandler("GET", "/profile", [accounts](const RecordedRequest &request) {
        const LocalAccount *account = accounts->byBearer(request);
        return account ? FakeReply::json(200, account->profileAnswer()) : notSignedIn();
    });
    // The onboarding answers' upload: the conversation profile replaces the stored one.
    service.setHandler("PATCH", "/profile", [accounts](const RecordedRequest &request) {
        LocalAccount *account = accounts->byBearer(request);
        if (!account)
            return notSignedIn();
        // A missing member, or one that is not an object, leaves the stored profile untouched, and
        // the answer is still 200 with the profile as it is.
        const QJsonValue profile = request.json().toObject().value("conversation_profile");
        if (profile.isObject())
            account->conversationProfile = profile.toObject();
        return FakeReply::json(200, account->profileAnswer());
    });
    // Logging out changes no account, so this handler needs no access to them and answers alike
    // with or without a token.
    service.setHandler("POST", "/auth/logout", [](const RecordedRequest &) { return FakeReply{204, {}}; });
}

} // namespace

// Builds a string in the three-part form of a JWT: header, claims and signature, joined by dots.
// The last part is just the encoded word "signature", not computed from the others, so the result
// suits code that reads the claims without verifying them.
QString localIdentityToken(const QJsonObject &claims)
{
    const auto encoded = [](const QByteArray &bytes) {
        // JWT parts use the URL-safe Base64 alphabet without trailing "=" padding; plain Base64
        // could put "+", "/" or "=" into the token.
        return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    };
    return QString::fromLatin1(encoded(R"({"alg":"RS256","typ":"JWT"})") + '.'
                               + encoded(QJsonDocument(claims).toJson(QJsonDocument::Compact)) + '.'
                               + encoded("signature"));
}

void installCannedRoutes(FakeService &service)
{
    installAccounts(service);

    for (const CannedReply &canned : kCannedReplies) {
        // Built once for each table entry and copied into its handler, so every request to that
        // route gets the same status and body, whatever it sends and whatever came before.
        const FakeReply reply{canned.status, QByteArray(canned.body)};
        service.setHandler(QString::fromLatin1(canned.method), QString::fromLatin1(canned.path),
                           [reply](const RecordedRequest &) { return reply; });
    }

    // A live meeting that plays a scripted call in real time, with its session calls.
    DemoMeeting::install(service, std::make_shared<SystemLiveClock>());

    // A practice whose buyer speaks, listens and answers in real time.
    DemoPractice::install(service, std::make_shared<SystemLiveClock>());
}

} // namespace cadro::test
