/*
 * Times the drawing view with ten thousand elements and prints the milliseconds; it asserts
 * nothing, so a slow run does not fail. One view in a shown window is fed made-up mouse and key
 * events while a single timer is restarted before each stage: a full repaint, a drag of one
 * element, a rubber band, arrow keys and a last drag. The order of the stages matters, since the
 * arrow keys and the last drag work on what the rubber band left selected.
 */
#include "app/CommandIds.h"
#include "app/DravikDoc.h"
#include "app/DrawingView.h"
#include "editing/SvgSelectionList.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <cstdio>

TEST(TmpPerf, TenThousand)
{
    CDravikDoc doc;
    QWidget window;
    auto* view = new CDravikViewDrawing(&doc, &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(view);
    window.resize(1200, 900);
    window.show();
    QTest::qWaitForWindowExposed(&window);
    for (int i = 0; i < 10000; ++i) {
        auto e = CreateElement(i % 3 == 0 ? kindEllipse : i % 3 == 1 ? kindRect : kindLine);
        // Elements are 30 units wide on a grid of 40, a hundred to a row: i = 202 gives column 2
        // and row 2, a rectangle from (80,80) to (110,110).
        int x = (i % 100) * 40, y = (i / 100) * 40;
        e->SetPoints(x, y, x + 30, y + 30);
        doc.GetSvgDocument()->Add(e.release());
    }
    QWidget* vp = view->viewport();
    auto send = [&](QEvent::Type t, QPoint p, Qt::MouseButton b, Qt::MouseButtons bs) {
        QMouseEvent ev(t, QPointF(p), QPointF(vp->mapToGlobal(p)), b, bs, {});
        QApplication::sendEvent(vp, &ev);
    };
    QElapsedTimer t;
    t.start();
    view->viewport()->repaint();
    std::printf("full repaint %lld ms\n", (long long)t.elapsed());
    t.restart();
    // The moves and the release are queued before the press is sent: if the press does not return
    // until the button is released, they still arrive from inside it; otherwise processEvents()
    // below runs them.
    QTimer::singleShot(0, view, [&] {
        // Events are processed after each move so that its painting is counted and not merged with
        // the next one's.
        for (int k = 0; k < 100; ++k) { send(QEvent::MouseMove, QPoint(95 + k, 95 + k), Qt::NoButton, Qt::LeftButton); QCoreApplication::processEvents(); }
        send(QEvent::MouseButtonRelease, QPoint(195, 195), Qt::LeftButton, Qt::NoButton);
    });
    send(QEvent::MouseButtonPress, QPoint(95, 95), Qt::LeftButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    std::printf("drag one of 10000 with 100 moves: %lld ms\n", (long long)t.elapsed());
    t.restart();
    // rubber band everything visible
    send(QEvent::MouseButtonPress, QPoint(1100, 850), Qt::LeftButton, Qt::LeftButton);
    for (int k = 0; k < 50; ++k) { send(QEvent::MouseMove, QPoint(1100 - 20 * k, 850 - 16 * k), Qt::NoButton, Qt::LeftButton); QCoreApplication::processEvents(); }
    send(QEvent::MouseMove, QPoint(0, 0), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(0, 0), Qt::LeftButton, Qt::NoButton);
    QCoreApplication::processEvents();
    std::printf("rubber band 50 moves: %lld ms, selected %d\n", (long long)t.elapsed(), doc.GetSelection()->GetCount());
    t.restart();
    for (int k = 0; k < 5; ++k) { QTest::keyClick(view, Qt::Key_Right); QCoreApplication::processEvents(); }
    std::printf("5 arrow moves of selection: %lld ms\n", (long long)t.elapsed());
    t.restart();
    QTimer::singleShot(0, view, [&] {
        for (int k = 0; k < 50; ++k) { send(QEvent::MouseMove, QPoint(300 + k, 300 + k), Qt::NoButton, Qt::LeftButton); QCoreApplication::processEvents(); }
        send(QEvent::MouseButtonRelease, QPoint(350, 350), Qt::LeftButton, Qt::NoButton);
    });
    send(QEvent::MouseButtonPress, QPoint(300, 300), Qt::LeftButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    std::printf("drag of the multiple selection with 50 moves: %lld ms\n", (long long)t.elapsed());
}
