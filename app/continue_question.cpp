// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/continue_question.h"

#include "app/help_texts.h"
#include "texts/catalog.h"
#include "ui/choice_box.h"
#include "ui/console.h"

namespace sevantik {

bool askToContinue(Machine& machine) {
    Console console(machine);
    console.screen.colourMap = kColourMapCga;
    console.screen.setMode(DisplayMode::Cga);
    console.input.mouse.reset();
    // Below the box, so that the cursor covers neither answer.
    machine.mouseSetPosition(160, 130);
    console.pointer.show();
    console.input.flush();
    machine.setHelp(continueHelp());
    ChoiceBox box(console);
    // TRANSLATORS: choice box; the first option goes on with the last game
    const bool yes = box.run(tr("Letztes Spiel fortsetzen?| Ja *Nein*1")) == 1;
    console.pointer.hide();
    return yes;
}

}  // namespace sevantik
