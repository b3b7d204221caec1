#pragma once
// Whether the preview's animations may run: only while the user wants them
// to (the pane's Play/Pause button), the pane is shown, its window is not
// minimized and is the active window, and its document window is the
// current one of the main window. Anything else pauses them, so that an
// animated drawing costs no processor time while nobody watches it.
//
// It watches the pane, the window it sits in and the document windows'
// area, and says when the answer changes.

#include <QObject>
#include <QPointer>
#include <QString>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

class CPreviewPlayback : public QObject {
    Q_OBJECT
public:
    enum class Reason { none, paused, hidden, minimized, inactive, otherWindow };

    explicit CPreviewPlayback(QWidget* pane);

    void SetPlayWanted(bool play);
    bool IsPlayWanted() const { return m_bPlayWanted; }
    // Why the animations do not run now; none while they run.
    Reason GetReason() const { return m_reason; }
    bool IsRunning() const { return m_reason == Reason::none; }
    // A short line for the pane ("Paused", "Paused while the window is
    // inactive", ...); empty while the animations run.
    static QString Describe(Reason reason);

    // Works the answer out again (the watched events do so by themselves).
    void Reevaluate();

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Reason Evaluate() const;
    void WatchSurroundings();

    QWidget* m_pPane;
    QPointer<QWidget> m_pWindow;
    QPointer<QMdiSubWindow> m_pSubWindow;
    QPointer<QMdiArea> m_pArea;
    bool m_bPlayWanted { true };
    Reason m_reason { Reason::hidden };
};
