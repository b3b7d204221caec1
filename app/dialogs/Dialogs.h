#pragma once
// The editor's property, text and animation dialogs. Each runs modally on
// the object it edits and returns true exactly when it ended with OK; the
// values are written back on OK only, except where a dialog says otherwise
// (the Text Properties Font button, the Edit Animations list).

#include <memory>

class CSvgAnimation;
class CSvgAnimationList;
class CSvgElement;
class CSvgShape;
class CSvgShapeLine;
class CSvgShapeRect;
class CSvgShapeText;
class CSvgShapeVisitor;
class QWidget;

bool RunShapePropertiesDialog(QWidget* parent, CSvgShape& shape);
bool RunRectPropertiesDialog(QWidget* parent, CSvgShapeRect& rect);
bool RunLinePropertiesDialog(QWidget* parent, CSvgShapeLine& line);
bool RunTextPropertiesDialog(QWidget* parent, CSvgShapeText& text);
// The dialog of the element's shape kind (the properties visitor): Rectangle
// Properties for a rectangle, Line Properties for lines and connectors,
// Shape Properties for everything else, text shapes included.
bool RunElementPropertiesDialog(QWidget* parent, CSvgElement& element);
bool RunEditAnimationsDialog(QWidget* parent, CSvgAnimationList& animations);
bool RunMovePropertiesDialog(QWidget* parent, CSvgAnimation& animation);

// The shape visitor that opens those dialogs, parented to parent.
std::unique_ptr<CSvgShapeVisitor> MakePropertiesVisitor(QWidget* parent);
// Lets an element's own EditProperties open them, the window it is given
// (the drawing view) as parent.
void InstallPropertiesDialogs();
