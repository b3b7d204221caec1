#pragma once
// A drawing view in a shown window of 800 x 600, with a document answering
// its questions from a script and a clipboard of its own, and the events a
// user sends it: mouse events on its viewport, keys on the view.
#include "app/CommandIds.h"
#include "app/DravikDoc.h"
#include "app/DrawingView.h"
#include "editing/SvgSelectionList.h"
#include "editing/support/ScriptedChoices.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "platform/Clipboard.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.SetUserChoices(&choices);
        doc.SetClipboard(&clipboard);
        view = new CDravikViewDrawing(&doc, &window);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        window.resize(800, 600);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        view->setFocus();
    }

    CSvgDocument& Drawing() { return *doc.GetSvgDocument(); }
    CSvgSelectionList& Selection() { return *doc.GetSelection(); }
    CSvgElement* Element(int i) { return Drawing().GetAt(i); }
    CSvgElement* Top() { return Element(Drawing().GetCount() - 1); }

    void Mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* viewport = view->viewport();
        QMouseEvent event(type, QPointF(p), QPointF(viewport->mapToGlobal(p)), button, buttons, modifiers);
        QApplication::sendEvent(viewport, &event);
    }
    void Press(QPoint p, Qt::KeyboardModifiers m = {}) { Mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, m); }
    void MoveHeld(QPoint p, Qt::KeyboardModifiers m = {}) { Mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton, m); }
    void MoveFree(QPoint p) { Mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
    void Release(QPoint p, Qt::KeyboardModifiers m = {}) { Mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, m); }
    void Click(QPoint p, Qt::KeyboardModifiers m = {})
    {
        Press(p, m);
        Release(p, m);
    }
    // A press-drag-release in one step.
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers m = {})
    {
        Press(from, m);
        MoveHeld(to, m);
        Release(to, m);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers m = {}) { QTest::keyClick(view, key, m); }

    // A rectangle made with the Rectangle tool.
    CSvgElement* DrawRect(QPoint from, QPoint to)
    {
        EXPECT_TRUE(view->ExecuteCommand(ID_TOOL_RECT));
        Drag(from, to);
        return Top();
    }

    QImage Screen() { return view->viewport()->grab().toImage(); }
    // The cached picture of the drawing, painted up to date.
    QImage Picture()
    {
        view->RenderPicture();
        return view->GetPicture().Image().copy();
    }

    // The picture a view opened now on the document, at the view's size,
    // zoom and place (both without scroll bars), paints.
    QImage FreshPicture()
    {
        CDravikViewDrawing fresh(&doc);
        fresh.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fresh.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fresh.resize(view->size());
        fresh.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&fresh));
        fresh.SetZoom(view->GetZoom());
        fresh.horizontalScrollBar()->setValue(view->horizontalScrollBar()->value());
        fresh.verticalScrollBar()->setValue(view->verticalScrollBar()->value());
        EXPECT_EQ(fresh.viewport()->size(), view->viewport()->size());
        EXPECT_EQ(fresh.GetTransform().GetOrigin(), view->GetTransform().GetOrigin());
        fresh.RenderPicture();
        return fresh.GetPicture().Image().copy();
    }

    edittest::ScriptedChoices choices;
    CMemoryClipboard clipboard;
    CDravikDoc doc;
    QWidget window;
    CDravikViewDrawing* view { nullptr };
};
