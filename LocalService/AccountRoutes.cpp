/*
 * Connects the account endpoints to handlers that read the request body, check it, work on the
 * accounts in the shared ServiceState and return a reply. Failed checks go through refuse(), and
 * the code after them relies on it not returning, since it goes on to use the value just checked.
 * The ways of signing in, and the token refresh, end in accounts.signIn(), whose result is the
 * answer. Handlers that edit an account's fields change a local copy, so nothing is kept until
 * accounts.save().
 */
#include "LocalService/AccountRoutes.h"

#include "CadroCore/account/IdentityToken.h"
#include "LocalService/Refusal.h"
#include "LocalService/Router.h"
#include "LocalService/ServiceState.h"
#include "ServiceKit/WireRequest.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QRandomGenerator>

namespace cadro::local {

namespace {

using TokenKind = Accounts::TokenKind;

// The refusal text in checkPassword spells this number out, so the two must change together.
constexpr int kMinimumPasswordLength = 6;

// Returns the trimmed address, which callers must use in place of what was sent.
QString checkedEmail(const QString &email)
{
    const QString trimmed = email.trimmed();
    const qsizetype at = trimmed.indexOf(u'@');
    // Refuses a text with no "@" (index -1), one that starts with it (index 0) and one whose first
    // "@" is the last character. "a@b" passes.
    if (at <= 0 || at == trimmed.size() - 1 || trimmed.contains(u' '))
        refuse(422, QStringLiteral("Enter a valid email address."), QStringLiteral("invalid_email"));
    return trimmed;
}

// Exactly 6 passes. The size counts UTF-16 units, so a character outside the basic plane, such as
// most emoji, counts as two.
void checkPassword(const QString &password)
{
    if (password.size() < kMinimumPasswordLength)
        refuse(422, QStringLiteral("Password must be at least 6 characters."), QStringLiteral("password_too_short"));
}

// The mail callback is optional; without it the link is dropped silently and the request still
// succeeds. Both placeholders are filled by a single arg() call, so a "%1" inside the token would
// not be replaced in turn.
void mailLink(ServiceState &state, const QString &subject, const char *path, const QString &token)
{
    if (state.options.mail)
        state.options.mail(subject, QStringLiteral("cadro://auth%1?token=%2").arg(QLatin1StringView(path), token));
}

void sendConfirmation(ServiceState &state, const Account &account)
{
    // The token is issued before mailLink looks for a callback, so one is made even when no mail
    // goes out.
    mailLink(state, QStringLiteral("Confirm your e-mail address (%1)").arg(account.email), "/email/confirm",
             state.accounts.issue(TokenKind::Confirm, account.id));
}

// Address and password are both checked before the lookup, so a malformed request gets its 422
// even if the address is taken.
service::WireReply signUp(const Call &call)
{
    const JsonInput body = call.body();
    const QString email = checkedEmail(body.text("email"));
    const QString password = body.text("password");
    checkPassword(password);
    if (call.state.accounts.byEmail(email))
        refuse(409, QStringLiteral("An account with this email already exists."), QStringLiteral("email_taken"));
    const Account account =
        call.state.accounts.create(email, body.optionalText("name").value_or(QString()), password, false, false);
    // The new account is signed in straight away, without waiting for the confirmation.
    sendConfirmation(call.state, account);
    return jsonReply(call.state.accounts.signIn(account));
}

// An unknown address and a wrong password get the same 401, so the answer does not tell which of
// them was wrong.
service::WireReply signInWithPassword(const Call &call)
{
    const JsonInput body = call.body();
    const auto account = call.state.accounts.byEmail(body.text("email"));
    // Accounts made by a provider's sign-in, and guests, have no password.
    if (!account || !call.state.accounts.passwordMatches(account->id, body.text("password")))
        refuse(401, QStringLiteral("Incorrect email or password."), QStringLiteral("invalid_credentials"));
    return jsonReply(call.state.accounts.signIn(*account));
}

// The sign-in with Apple or Google: the account of the token's e-mail claim, made at its
// first sign-in. The token's signature is not checked (a service for local use only);
// when it carries a nonce claim, that must be the SHA-256 of the nonce sent beside it.
service::WireReply signInWithProvider(const Call &call)
{
    const JsonInput body = call.body();
    const QString provider = body.text("provider");
    if (provider != u"apple" && provider != u"google")
        refuse(422, QStringLiteral("Unsupported provider."), QStringLiteral("unsupported_provider"));
    const std::optional<QJsonObject> claims = identityTokenClaims(body.text("identity_token"));
    // Without claims the address is empty and fails the next check, which is why `claims` can be
    // used below without another test.
    const QString email = claims ? claims->value("email").toString().trimmed() : QString();
    if (!email.contains(u'@'))
        refuse(401, QStringLiteral("Invalid identity token."), QStringLiteral("invalid_identity_token"));
    if (claims->contains("nonce")) {
        // toHex() writes lower-case digits and the comparison is exact, so the claim must be
        // lower-case hex too. If the request has no nonce, the hash of an empty text is compared.
        const QByteArray hashed = QCryptographicHash::hash(body.optionalText("nonce").value_or(QString()).toUtf8(),
                                                           QCryptographicHash::Sha256)
                                      .toHex();
        if (claims->value("nonce").toString().toLatin1() != hashed)
            refuse(401, QStringLiteral("Invalid identity token."), QStringLiteral("invalid_identity_token"));
    }
    if (const auto account = call.state.accounts.byEmail(email))
        return jsonReply(call.state.accounts.signIn(*account));
    // A display name in the request wins over the token's "name" claim; with neither, the name is
    // empty.
    const QString name = body.optionalText("display_name").value_or(claims->value("name").toString());
    return jsonReply(call.state.accounts.signIn(call.state.accounts.create(email, name, {}, true, false)));
}

// A guest: an account of its own with no e-mail to sign in with again.
service::WireReply signInAsGuest(const Call &call)
{
    // Writes 64 random bits as 16 hex digits, padded with zeros: the number 0xab becomes
    // "guest-00000000000000ab". The address is not looked up first; a clash is merely very
    // unlikely.
    const QString email = QStringLiteral("guest-%1@guest.cadro.local")
                              .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    return jsonReply(call.state.accounts.signIn(call.state.accounts.create(email, QStringLiteral("Guest"), {}, false,
                                                                            true)));
}

// The refresh token works once: the answer carries a new pair (rotation).
service::WireReply refresh(const Call &call)
{
    const auto owner = call.state.accounts.redeem(TokenKind::Refresh, call.body().text("refresh_token"), true);
    // A token can outlive its account, so the owner is looked up again and a missing one is
    // refused like a bad token.
    const auto account = owner ? call.state.accounts.byId(*owner) : std::nullopt;
    if (!account)
        refuse(401, QStringLiteral("Invalid refresh token."), QStringLiteral("invalid_refresh_token"));
    return jsonReply(call.state.accounts.signIn(*account));
}

// Either token may be absent: whichever is present is revoked, and the answer is the same empty
// one.
service::WireReply signOut(const Call &call)
{
    if (const auto refreshToken = call.body().optionalText("refresh_token"))
        call.state.accounts.revoke(TokenKind::Refresh, *refreshToken);
    const QByteArray header = call.request.header("Authorization");
    // The prefix is seven characters long with its space, hence mid(7).
    if (header.startsWith("Bearer "))
        call.state.accounts.revoke(TokenKind::Access, QString::fromUtf8(header.mid(7)));
    return noContent();
}

// Guests are passed over like unknown addresses, as their address is a generated one. In each case
// the reply is an empty object with 202.
service::WireReply requestPasswordReset(const Call &call)
{
    // The answer is the same whether the account exists or not.
    if (const auto account = call.state.accounts.byEmail(call.body().text("email")); account && !account->isGuest)
        mailLink(call.state, QStringLiteral("Reset your password (%1)").arg(account->email), "/password/reset",
                 call.state.accounts.issue(TokenKind::Reset, account->id));
    return jsonReply(QJsonObject{}, 202);
}

// Lets a client test a link before it asks for the new password. Passing false to redeem() leaves
// the token usable for resetPassword, which passes true. A bad token is no error here: the answer
// is "valid": false with an empty address.
service::WireReply checkResetToken(const Call &call)
{
    const auto owner = call.state.accounts.redeem(TokenKind::Reset, call.request.queryItem("token"), false);
    const auto account = owner ? call.state.accounts.byId(*owner) : std::nullopt;
    return jsonReply(QJsonObject{{"valid", account.has_value()}, {"email", account ? account->email : QString()}});
}

service::WireReply resetPassword(const Call &call)
{
    const JsonInput body = call.body();
    const QString token = body.text("token");
    const QString password = body.text("password");
    // Has to come before redeem(), which uses the token up; this way a password that is too short
    // does not cost the user the link.
    checkPassword(password);
    const auto owner = call.state.accounts.redeem(TokenKind::Reset, token, true);
    if (!owner)
        refuse(400, QStringLiteral("This reset link is invalid or has expired."), QStringLiteral("invalid_token"));
    call.state.accounts.setPassword(*owner, password);
    // Sessions made with the old password end.
    call.state.accounts.revokeAll(*owner);
    return jsonReply(QJsonObject{});
}

service::WireReply confirmEmail(const Call &call)
{
    const auto owner = call.state.accounts.redeem(TokenKind::Confirm, call.body().text("token"), true);
    auto account = owner ? call.state.accounts.byId(*owner) : std::nullopt;
    if (!account)
        refuse(400, QStringLiteral("This confirmation link is invalid or has expired."),
               QStringLiteral("invalid_token"));
    // `account` is a copy, so the flag is kept only through the save below, while the answer is
    // built from the changed copy.
    account->emailConfirmed = true;
    call.state.accounts.save(*account);
    return jsonReply(QJsonObject{{"user", account->user()}});
}

service::WireReply resendConfirmation(const Call &call)
{
    const Account account = call.account();
    if (account.isGuest)
        refuse(403, QStringLiteral("Guest accounts have no e-mail address to confirm."),
               QStringLiteral("registration_required"));
    // An address that is already confirmed gets the same 202, but no mail and no new token.
    if (!account.emailConfirmed)
        sendConfirmation(call.state, account);
    return jsonReply(QJsonObject{}, 202);
}

service::WireReply readProfile(const Call &call)
{
    return jsonReply(call.account().profileAnswer());
}

// Only the fields sent change; the onboarding answers replace the stored ones whole.
service::WireReply updateProfile(const Call &call)
{
    Account account = call.account();
    const JsonInput body = call.body();
    // The fields are all read before the first one is changed, and one save follows at the end, so
    // nothing is stored until the whole input has been read.
    const auto conversation = body.optionalObject("conversation_profile");
    const auto learn = body.optionalBoolean("learn");
    const auto frequency = body.optionalText("frequency");
    if (conversation)
        account.profile.insert("conversation_profile", *conversation);
    if (learn)
        account.profile.insert("learn", *learn);
    if (frequency)
        account.profile.insert("frequency", *frequency);
    call.state.accounts.save(account);
    return jsonReply(account.profileAnswer());
}

// Name and address are both optional. The name is only set on the copy at first, so a refused
// address leaves the stored name as it was too.
service::WireReply updateMe(const Call &call)
{
    Account account = call.account();
    const JsonInput body = call.body();
    if (const auto name = body.optionalText("name"))
        account.name = name->trimmed();
    // Sending the current address again, even with spaces around it, takes the else branch: the
    // confirmation stays valid and no mail is sent.
    if (const auto email = body.optionalText("email"); email && email->trimmed() != account.email) {
        const QString changed = checkedEmail(*email);
        const auto holder = call.state.accounts.byEmail(changed);
        // The lookup may find the caller's own account, which is not a conflict.
        if (holder && holder->id != account.id)
            refuse(409, QStringLiteral("An account with this email already exists."), QStringLiteral("email_taken"));
        account.email = changed;
        // The confirmation belonged to the old address, so the new one starts unconfirmed and is
        // sent its own link after the save.
        account.emailConfirmed = false;
        call.state.accounts.save(account);
        sendConfirmation(call.state, account);
    } else {
        call.state.accounts.save(account);
    }
    return jsonReply(QJsonObject{{"user", account.user()}});
}

// The unlock takes the password given to the service at its start; without one, or with
// another password, developer mode stays off (the answer says false, as the client
// expects). Turning it off needs no password.
service::WireReply setDeveloperMode(const Call &call)
{
    Account account = call.account();
    const JsonInput body = call.body();
    const bool enabled = body.boolean("enabled");
    const auto &expected = call.state.options.developerPassword;
    // The test of `expected` must stand before it is dereferenced. A missing password is an empty
    // optional, which equals no text, so the mode ends up off, even if it was on before.
    account.developerMode = enabled && expected && body.optionalText("password") == *expected;
    call.state.accounts.save(account);
    return jsonReply(QJsonObject{{"developer_mode", account.developerMode}});
}

// Everything the account owns goes with it (the tables' cascade).
service::WireReply deleteAccount(const Call &call)
{
    // The id comes from the calling account, so the request cannot name another one.
    call.state.accounts.remove(call.account().id);
    return noContent();
}

service::WireReply readPersonalization(const Call &call)
{
    return jsonReply(call.account().personalization());
}

// With both counts at zero the returned label is "New" again.
service::WireReply resetPersonalization(const Call &call)
{
    Account account = call.account();
    account.likesCount = 0;
    account.rejectsCount = 0;
    call.state.accounts.save(account);
    return jsonReply(account.personalization());
}

} // namespace

// Method and path together select a handler: "/auth/password/reset/confirm" checks a token on GET
// and sets the password on POST.
void addAccountRoutes(Router &router)
{
    // A fixed answer that looks at neither the account nor the state: no flags, and a version
    // status of "ok".
    router.add("GET", "/app-config", [](const Call &) {
        return jsonReply(QJsonObject{{"flags", QJsonObject{}}, {"version", QJsonObject{{"status", "ok"}}}});
    });
    router.add("POST", "/auth/register", signUp);
    router.add("POST", "/auth/login", signInWithPassword);
    router.add("POST", "/auth/social/exchange", signInWithProvider);
    router.add("POST", "/auth/guest", signInAsGuest);
    router.add("POST", "/auth/refresh", refresh);
    router.add("POST", "/auth/logout", signOut);
    router.add("POST", "/auth/password/reset", requestPasswordReset);
    router.add("GET", "/auth/password/reset/confirm", checkResetToken);
    router.add("POST", "/auth/password/reset/confirm", resetPassword);
    router.add("POST", "/auth/email/confirm", confirmEmail);
    router.add("POST", "/auth/email/resend", resendConfirmation);
    router.add("PATCH", "/auth/me", updateMe);
    router.add("POST", "/auth/developer", setDeveloperMode);
    router.add("DELETE", "/auth/account", deleteAccount);
    router.add("GET", "/profile", readProfile);
    router.add("PATCH", "/profile", updateProfile);
    router.add("GET", "/settings/personalization", readPersonalization);
    router.add("POST", "/settings/personalization/reset", resetPersonalization);
}

} // namespace cadro::local
