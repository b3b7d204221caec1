#pragma once
// The user's answers for the document's operations, scripted: each dialog
// runs the test's function on what it was given (absent: Cancel), and the
// fake remembers what each dialog was opened on. Plus a document fixture
// that records the document's change notices, with an in-memory clipboard.

#include "editing/EditDocument.h"
#include "editing/SvgSelectionList.h"
#include "editing/UndoManager.h"
#include "editing/UserChoices.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "model/kvFont.h"
#include "platform/Archive.h"
#include "platform/Clipboard.h"
#include "shapes/SvgConnector.h"
#include "shapes/SvgShapeText.h"
#include "support/RecordingChanges.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace edittest {

class ScriptedChoices : public CUserChoices {
public:
    bool PickColour(COLORREF& colour) override
    {
        offeredColour = colour;
        ++asked;
        if (!colourAnswer)
            return false;
        colour = *colourAnswer;
        return true;
    }
    bool PickFont(kvFont& font) override { return Run(fontAnswer, font); }
    bool EditText(CSvgShapeText& text) override { return Run(textAnswer, text); }
    bool EditProperties(CSvgElement& element) override { return Run(propertiesAnswer, element); }
    bool EditAnimations(CSvgAnimationList& list) override { return Run(animationsAnswer, list); }

    std::optional<COLORREF> colourAnswer;
    std::function<bool(kvFont&)> fontAnswer;
    std::function<bool(CSvgShapeText&)> textAnswer;
    std::function<bool(CSvgElement&)> propertiesAnswer;
    std::function<bool(CSvgAnimationList&)> animationsAnswer;

    std::optional<COLORREF> offeredColour;
    int asked { 0 };

private:
    template <class T> bool Run(const std::function<bool(T&)>& answer, T& subject)
    {
        ++asked;
        return answer && answer(subject);
    }
};

// A document with scripted choices, an in-memory clipboard and a listener
// that records its change notices, and helpers to build and inspect its
// drawing.
class DocumentFixture {
public:
    DocumentFixture()
    {
        doc.SetClipboard(&clipboard);
        doc.AddChangeListener(&changes);
    }
    ~DocumentFixture() { doc.RemoveChangeListener(&changes); }
    DocumentFixture(const DocumentFixture&) = delete;
    DocumentFixture& operator=(const DocumentFixture&) = delete;

    CSvgDocument& Drawing() { return *doc.GetSvgDocument(); }
    CSvgSelectionList& Selection() { return *doc.GetSelection(); }
    CUndoManager& Undo() { return *doc.GetUndoManager(); }

    // An element of kind placed at two corners, put into the drawing
    // directly (not recorded).
    CSvgElement* Put(int kind, int x1, int y1, int x2, int y2)
    {
        auto element = CreateElement(kind);
        element->SetPoints(x1, y1, x2, y2);
        return Drawing().Add(std::move(element));
    }
    CSvgElement* PutRect(int x1, int y1, int x2, int y2) { return Put(kindRect, x1, y1, x2, y2); }
    CSvgElement* PutText(int x1, int y1, int x2, int y2, const char* text)
    {
        CSvgElement* element = Put(kindText, x1, y1, x2, y2);
        Text(element)->SetTextString(text);
        return element;
    }
    // A connector from start's connection point si to end's point ei.
    CSvgConnector* PutConnector(CSvgElement* start, int si, CSvgElement* end, int ei)
    {
        auto* connector = static_cast<CSvgConnector*>(Put(kindConnector, 0, 0, 0, 0));
        connector->SetStart(start, si);
        connector->SetEnd(end, ei);
        if (start)
            connector->Reattach(start);
        if (end)
            connector->Reattach(end);
        return connector;
    }

    static CSvgShapeText* Text(CSvgElement* element) { return element->GetShape()->GetText(); }

    void Select(std::initializer_list<CSvgElement*> elements)
    {
        Selection().RemoveAllQuiet();
        for (CSvgElement* element : elements)
            Selection().AddElement(element);
        Selection().RecomputeBounds();
    }

    std::vector<CSvgElement*> Elements()
    {
        std::vector<CSvgElement*> elements;
        for (const auto& element : Drawing().GetList().Items())
            elements.push_back(element.get());
        return elements;
    }
    std::vector<CSvgElement*> Selected() { return Selection().GetList().Items(); }
    std::vector<std::uint8_t> Bytes() { return Drawing().ToBytes(); }

    RecordingChanges changes;
    ScriptedChoices choices;
    CMemoryClipboard clipboard;
    CEditDocument doc { &choices };
};

// An element's own stored form (its Store), to compare two elements.
inline std::vector<std::uint8_t> StoredFields(const CSvgElement& element)
{
    CMemFile file;
    {
        CArchive ar(file, CArchive::store);
        element.Store(ar);
        ar.Close();
    }
    return file.TakeData();
}

} // namespace edittest
