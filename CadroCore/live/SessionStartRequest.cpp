/*
 * Settles the notes and goals of a session start once, at construction, from explicit values or
 * the template.
 */
#include "CadroCore/live/SessionStartRequest.h"

#include "CadroCore/live/TextTrim.h"

namespace cadro {

SessionStartRequest::SessionStartRequest(QString mode, std::optional<SavedSetup> savedSetup, QString language,
                                         QString languageMode, std::optional<QString> notes,
                                         std::optional<QList<QString>> goals, QString suggestionStyle)
    : savedSetup(std::move(savedSetup)),
      m_mode(std::move(mode)),
      m_language(std::move(language)),
      m_languageMode(std::move(languageMode)),
      m_suggestionStyle(std::move(suggestionStyle))
{
    // The savedSetup parameter was moved from above, so the template must be read through
    // `this->`; the plain name would find an engaged optional with its contents moved out.
    if (notes)
        m_notes = trimWhiteSpaceAndLineBreaks(*notes);
    else if (this->savedSetup)
        m_notes = trimWhiteSpaceAndLineBreaks(this->savedSetup->context);

    if (goals)
        this->goals = std::move(*goals);
    else if (this->savedSetup)
        this->goals = this->savedSetup->goals;
}

} // namespace cadro
