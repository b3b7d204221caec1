#pragma once
// The editing tests' common drawing, in a document fixture.
#include "editing/support/ScriptedChoices.h"
#include "shapes/SvgConnector.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace edittest {

// Two shapes joined by a connector, two texts and a line:
//   r1 rect (10,10)-(110,60), r2 ellipse (200,100)-(260,180),
//   t1 text (20,200)-(220,260) left/top, t2 text (300,300)-(400,340)
//   right/bottom, line (500,500)-(600,550).
class ConnectedScene : public DocumentFixture {
public:
    ConnectedScene()
    {
        r1 = PutRect(10, 10, 110, 60);
        r2 = Put(kindEllipse, 200, 100, 260, 180);
        t1 = PutText(20, 200, 220, 260, "Hello");
        t2 = PutText(300, 300, 400, 340, "World");
        line = Put(kindLine, 500, 500, 600, 550);
        connector = PutConnector(r1, 1, r2, 3);
        Text(t1)->SetJustify(0);
        Text(t1)->SetVAlign(0);
        Text(t2)->SetJustify(1);
        Text(t2)->SetVAlign(2);
        // Plain as Bold's Undo leaves a text (weight 400, not "don't care").
        Text(t1)->SetBold(false);
        Text(t2)->SetBold(false);
    }

    CSvgElement* r1;
    CSvgElement* r2;
    CSvgElement* t1;
    CSvgElement* t2;
    CSvgElement* line;
    CSvgConnector* connector;

    // The stored form of every element, in no particular order: the same
    // elements in the same states, wherever they lie in the drawing.
    std::vector<std::vector<std::uint8_t>> ElementStates()
    {
        std::vector<std::vector<std::uint8_t>> states;
        for (CSvgElement* element : Elements())
            states.push_back(StoredFields(*element));
        std::sort(states.begin(), states.end());
        return states;
    }
};

} // namespace edittest
