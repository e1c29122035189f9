#pragma once

#include <QString>

// The state of the update flow, as the toast and the sheet show it.
class UpdatePhase {
public:
    enum class Kind { available, downloading, error, idle, checking, readyToRelaunch, installing, upToDate };

    UpdatePhase() = default;
    static UpdatePhase available(const QString& version) { return {Kind::available, version, 0}; }
    // 0 to 1, or indeterminateProgress.
    static UpdatePhase downloading(double progress) { return {Kind::downloading, {}, progress}; }
    static UpdatePhase error(const QString& description) { return {Kind::error, description, 0}; }
    static UpdatePhase idle() { return {}; }
    static UpdatePhase checking() { return {Kind::checking, {}, 0}; }
    static UpdatePhase readyToRelaunch() { return {Kind::readyToRelaunch, {}, 0}; }
    static UpdatePhase installing() { return {Kind::installing, {}, 0}; }
    static UpdatePhase upToDate() { return {Kind::upToDate, {}, 0}; }

    static constexpr double indeterminateProgress = -1;

    Kind kind() const { return m_kind; }
    bool is(Kind kind) const { return m_kind == kind; }
    // The display version of `available`, the description of `error`; empty otherwise.
    const QString& text() const { return m_text; }
    // The progress of `downloading`; 0 otherwise.
    double progress() const { return m_progress; }

    friend bool operator==(const UpdatePhase& a, const UpdatePhase& b)
    {
        return a.m_kind == b.m_kind && a.m_text == b.m_text && a.m_progress == b.m_progress;
    }

private:
    UpdatePhase(Kind kind, const QString& text, double progress)
        : m_kind(kind)
        , m_text(text)
        , m_progress(progress)
    {
    }

    Kind m_kind = Kind::idle;
    QString m_text;
    double m_progress = 0;
};
