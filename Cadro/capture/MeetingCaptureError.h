#pragma once

#include <QString>

namespace cadro::capture {

// Why capture could not start or had to stop. The text is what the user reads.
class MeetingCaptureError {
public:
    // A failed step with the code PipeWire returned: "<step> failed: <code>".
    static MeetingCaptureError stepFailed(const QString &step, int code);
    // A failure with a text of its own, such as "no microphone input available".
    static MeetingCaptureError failed(QString text);

    const QString &text() const { return m_text; }
    bool operator==(const MeetingCaptureError &) const = default;

private:
    explicit MeetingCaptureError(QString text) : m_text(std::move(text)) {}
    QString m_text;
};

} // namespace cadro::capture
