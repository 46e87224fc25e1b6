#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>

namespace cadro::local {

// What the service works out from stored meetings. A stored meeting is a JSON object:
// id, mode, title, started_at, ended_at (once ended), duration_seconds, summary,
// transcript, signals (each with its vote and saved flag), feedback, reviewed, and, once
// analysed, scores (control, confidence, connection), journey and analysis_ready_at.
namespace MeetingFigures {

// Scores and journey from the meeting's transcript, suggestions and summary; the analysis
// counts as ready from `readyAt` on.
void analyse(QJsonObject &meeting, const QDateTime &readyAt);
bool isAnalysed(const QJsonObject &meeting, const QDateTime &now);

// The meeting as the history list shows it.
QJsonObject listEntry(const QJsonObject &meeting);
// The meeting's page: the list entry, transcript, signals, the call feedback once given
// and, once ready, the journey.
QJsonObject detail(const QJsonObject &meeting, const QDateTime &now);

// The home page's figures from the user's meetings (newest first) and templates.
QJsonObject home(const QList<QJsonObject> &meetings, const QJsonArray &templates, const QDateTime &now);

} // namespace MeetingFigures
} // namespace cadro::local
