// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/help_texts.h"

#include "rules/rule_tables.h"
#include "texts/catalog.h"

namespace sevantik {

namespace {

// A help is shown in a framed window of 34 characters a line and 12 lines,
// the last of them always this one. German fills the 34 as it always did;
// a translation keeps a blank before the frame on either side, 32.
constexpr std::size_t kWidth = 34;
constexpr std::size_t kTranslatedWidth = 32;
// TRANSLATORS: width 32; the last line of every F1 help
std::string always() { return tr("Alt+Enter oder F11: Vollbild\n"); }

/// A text without the blanks a table pads it with.
std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

/// The ship types' two letters, as the summary's route table shows them,
/// each with its name, in lines of the help's width. Taken from the table,
/// so that the help says what the screen shows in every language.
std::string shipLetters() {
    std::string lines, line;
    const auto& types = shipTypeTable();
    for (std::size_t t = 1; t < types.size(); ++t) {
        std::string entry = translate(types[t].abbreviation) + " " + trimmed(translate(types[t].name));
        if (t + 1 < types.size()) entry += ',';
        const std::size_t width = languageOrder().empty() ? kWidth : kTranslatedWidth;
        if (!line.empty() && line.size() + 1 + entry.size() > width) {
            lines += line + '\n';
            line.clear();
        }
        line += (line.empty() ? "" : " ") + entry;
    }
    return lines + line + '\n';
}

// TRANSLATORS: width 32; F1's help on the notices and statements, and the
// last lines of the help on a computer shipowner's summary
std::string clickOrEnter() { return tr("Weiter mit einem Klick oder\nEnter.\n"); }

std::string summaryHelp() {
    // TRANSLATORS: width 32; F1's help on the summary of a computer
    // shipowner's turn: its first lines, at most 4; the ship types' letters
    // with their names follow, then the line on the freight contract
    return tr("Zug eines Computer-Reeders: was\n"
              "er bekam, bestellte, fuhr, ver-\n"
              "kaufte und kaufte. In den Routen:\n") +
           shipLetters() +
           // TRANSLATORS: width 28; counting %s as 2: the freight contract's name
           // in the route tables ("Fracht", up to 6 characters)
           trf("%s: unter Frachtvertrag.\n", {trimmed(translate(portTable()[kFreightPort].name))}) + clickOrEnter();
}

// xgettext takes a translator's comment only for a text that begins on the
// line below it, which clang-format would break off after "tr(".
// clang-format off
std::string textOf(ScreenId screen) {
    switch (screen) {
    case ScreenId::MainScreen:
        // TRANSLATORS: width 32; F1's help on the main screen, at most 11 lines
        return tr("Hauptmenü: ein Klick auf ein Bild\n"
                  "öffnet es; die Sanduhr beendet\n"
                  "den Zug.\n"
                  "Ohne Maus führen 4 und 6 (oder\n"
                  "die Pfeile) den Zeiger seitwärts,\n"
                  "2 und 8 auf und ab; eine andere\n"
                  "Taste wechselt zwischen beiden.\n"
                  "Enter wählt.\n");
    case ScreenId::FreightOffer:
        // TRANSLATORS: width 32; F1's help on the freight offer, at most 11 lines
        return tr("Frachtangebot: die rechte Maus-\n"
                  "taste (gehalten dreimal in der\n"
                  "Sekunde) oder die Rücktaste\n"
                  "wechselt zwischen ja und nein,\n"
                  "die linke Maustaste oder Enter\n"
                  "bestätigt. Danach die Routen.\n");
    case ScreenId::RouteScreen:
        // TRANSLATORS: width 32; F1's help on the routes, at most 11 lines
        return tr("Routen: die Maus führt die Marke\n"
                  "je Bewegung eine Zeile oder\n"
                  "Spalte weiter. Ein Klick schickt\n"
                  "das Schiff im markierten Monat\n"
                  "zum nächsten Hafen (gehalten\n"
                  "dreimal in der Sekunde), in der\n"
                  "Kopfzeile der Tabelle führt er\n"
                  "zurück. Mehr als fünf Schiffe\n"
                  "rollen. Ohne Maus erst 8 oder 2\n"
                  "(oder Pfeile), dann 4, 6 oder\n"
                  "Enter für den Klick.\n");
    case ScreenId::Shipyard:
        // TRANSLATORS: width 32; F1's help in the shipyard, at most 11 lines
        return tr("Werft: ein Klick auf einen Typ\n"
                  "wählt ihn, einer ganz oben führt\n"
                  "zurück (ohne Maus der Zeiger wie\n"
                  "im Hauptmenü). Dann führt die\n"
                  "Maus oder 8 und 2 (oder Pfeile)\n"
                  "die Marke; die linke Maustaste\n"
                  "oder Enter wählt den Punkt,\n"
                  "gehalten dreimal in der Sekunde.\n"
                  "Ein Schiff je Zug, 20 % werden\n"
                  "angezahlt.\n");
    case ScreenId::ShipMarket:
        // TRANSLATORS: width 32; F1's help on the ship market, at most 11 lines
        return tr("Schiffsmarkt: die Marke folgt der\n"
                  "Maus, ein Klick wählt ein Schiff\n"
                  "(ohne Maus 8, 2 und Enter); es\n"
                  "wird versteigert, einmal je Zug.\n"
                  "Bieten: ein Klick links in das\n"
                  "eigene Feld oben, ohne Maus die\n"
                  "Taste 1, 2 oder 3 (das wievielte\n"
                  "Feld), während \"zum ersten\" und\n"
                  "\"zum zweiten\" laufen. Am Ende\n"
                  "weiter mit Klick oder Enter.\n");
    case ScreenId::ShareMarket:
        // TRANSLATORS: width 32; F1's help on the share market, at most 11 lines
        return tr("Aktienmarkt: die Marke folgt der\n"
                  "Maus, die linke Maustaste wählt\n"
                  "eine Firma; dann wechselt die\n"
                  "rechte zwischen kaufen und\n"
                  "verkaufen, die linke bestätigt.\n"
                  "Die Anzahl tippen (bis sechs\n"
                  "Zeichen, Rücktaste nimmt eines\n"
                  "zurück), Enter schließt. Ohne\n"
                  "Maus: 8 und 2 (oder Pfeile),\n"
                  "Enter wählt und bestätigt, die\n"
                  "Rücktaste wechselt.\n");
    case ScreenId::GoodsMarket:
        // TRANSLATORS: width 32; F1's help on the goods market, at most 11 lines
        return tr("Gütermarkt: Waren verkaufen. Die\n"
                  "Marke folgt der Maus, ein Klick\n"
                  "wählt eine Ware (ohne Maus 8, 2\n"
                  "und Enter); dann die Tonnen tippen\n"
                  "(bis sechs Zeichen, Rücktaste\n"
                  "nimmt eines zurück, Enter\n"
                  "schließt). Verkauft wird zum\n"
                  "Weltpreis.\n");
    case ScreenId::WorldMarket:
        // TRANSLATORS: width 32; F1's help on the world market, at most 11 lines
        return tr("Weltmarkt: die Weltpreise der\n"
                  "Waren (DM je Tonne) und was jeder\n"
                  "Hafen verkauft, in Prozent des\n"
                  "Weltpreises: dort lädt ein Schiff.\n"
                  "Ein Klick oder Enter führt\n"
                  "zurück.\n");
    case ScreenId::ShareBoard:
        // TRANSLATORS: width 32; F1's help on the board of share prices, at most 11 lines
        return tr("Aktienkurse: die Kurse der vier\n"
                  "Reedereien in den letzten fünf\n"
                  "Quartalen. Ein Klick oder Enter\n"
                  "führt weiter. Wessen Kurs zuerst\n"
                  "über 249 steigt, gewinnt.\n");
    case ScreenId::ShipAuction:
        // TRANSLATORS: width 32; F1's help in an auction of a computer shipowner's ship, at most 11 lines
        return tr("Versteigerung: ein Klick links in\n"
                  "das eigene Feld oben bietet eine\n"
                  "Million mehr, ohne Maus die Taste\n"
                  "1, 2 oder 3 (das wievielte Feld),\n"
                  "während \"zum ersten\" und \"zum\n"
                  "zweiten\" laufen. Die Felder der\n"
                  "Computer-Reeder nehmen keine\n"
                  "Klicks an. Am Ende weiter mit\n"
                  "Klick oder Enter.\n");
    case ScreenId::ComputerSummary:
        return summaryHelp();
    case ScreenId::Award:
        // TRANSLATORS: width 32; F1's help on the winner's certificate, at most 11 lines
        return tr("Urkunde: das Spiel ist aus. Eine\n"
                  "Taste oder ein Klick zeigt ihr\n"
                  "Bild; dann beendet Escape oder\n"
                  "das Schließen des Fensters das\n"
                  "Programm.\n");
    default:
        return clickOrEnter();
    }
}

std::string textOf(StartUpStep step) {
    switch (step) {
    case StartUpStep::DisplayMode:
        // TRANSLATORS: width 32; F1's help at the question of the display mode, at most 11 lines
        return tr("Welche Auflösung: EGA zeigt das\n"
                  "Spiel in 16 Farben, CGA in vier\n"
                  "(schwarz, cyan, magenta, weiß).\n"
                  "Die Wahl gilt für das ganze Spiel.\n"
                  "Wählen: E oder C, die Pfeile mit\n"
                  "Enter oder Leertaste, oder ein\n"
                  "Klick auf die Antwort.\n");
    case StartUpStep::MousePosition:
        // TRANSLATORS: width 32; F1's help at the question whether the mouse position is right, at most 11 lines
        return tr("Mouseposition okay: ob der Zeiger\n"
                  "dort steht, wo die Maus ihn hin-\n"
                  "führt. Hier folgt er ihr bei\n"
                  "jedem Faktor, Ja genügt; Nein\n"
                  "fragt nach dem Mouse-Faktor und\n"
                  "dann wieder hier.\n"
                  "Wählen: J oder N, die Pfeile mit\n"
                  "Enter oder Leertaste, oder ein\n"
                  "Klick auf die Antwort.\n");
    case StartUpStep::MouseFactor:
        // TRANSLATORS: width 32; F1's help at the question of the mouse factor, at most 11 lines
        return tr("Mouse-Faktor: durch ihn teilt das\n"
                  "Spiel die waagrechte Lage der\n"
                  "Maus, 2 für einen Treiber, der\n"
                  "640 Punkte breit meldet. Hier\n"
                  "folgt der Treiber dem Faktor: der\n"
                  "Zeiger bleibt bei beiden, wo die\n"
                  "Maus ist. Danach kommt wieder\n"
                  "die Frage nach der Mouseposition.\n"
                  "Wählen: 1 oder 2, die Pfeile mit\n"
                  "Enter oder Leertaste, oder ein\n"
                  "Klick auf die Antwort.\n");
    case StartUpStep::Title:
        // TRANSLATORS: width 32; F1's help while the title picture is shown, at most 11 lines
        return tr("Das Titelbild steht zehn\n"
                  "Sekunden; keine Taste kürzt es.\n"
                  "Dann folgt die Eingabe der Reeder.\n");
    case StartUpStep::Entry:
        // TRANSLATORS: width 32; F1's help on the entry of the names and the level, at most 11 lines
        return tr("Eingabe: bis zu vier Reeder, je\n"
                  "Name (8 Zeichen) und Firma (12).\n"
                  "Enter schließt ein Feld, ein\n"
                  "volles geht von selbst weiter,\n"
                  "die Rücktaste nimmt ein Zeichen\n"
                  "zurück; eine leere erste Zeile\n"
                  "beginnt neu. Spielstufe 1 bis 3:\n"
                  "je höher, desto stärker schwanken\n"
                  "die Kurse der Firmen, die niemand\n"
                  "spielt, und desto seltener\n"
                  "behalten Nachrichten recht.\n");
    case StartUpStep::Computers:
        // TRANSLATORS: width 32; F1's help at the question of how many computer shipowners play, at most 11 lines
        return tr("Computer-Reeder: wie viele der\n"
                  "freien Firmen der Computer spielt;\n"
                  "die übrigen spielt niemand. Nach\n"
                  "jedem Zug eines Computer-Reeders\n"
                  "zeigt eine Seite, was er tat.\n"
                  "Wählen: die Ziffer, die Pfeile\n"
                  "mit Enter oder Leertaste, oder\n"
                  "ein Klick auf die Antwort.\n");
    case StartUpStep::Strength:
        // TRANSLATORS: width 32; F1's help at the question of the computer shipowners' strength, at most 11 lines
        return tr("Spielstärke: 1 ist ein Anfänger,\n"
                  "der langsam, aber sicher wächst.\n"
                  "2 wählt die besten Häfen, wägt\n"
                  "Verträge ab, kauft Kombi-Schiffe\n"
                  "und eigene Aktien. 3 rechnet mit\n"
                  "Nachrichten und dem besten\n"
                  "Schiff. 4, der Meister, plant\n"
                  "voraus. Jeder hat seine Art:\n"
                  "Spekulant, Flottenbauer, Händler\n"
                  "oder Vorsichtiger. Wählen:\n"
                  "Ziffer, Pfeile, Enter, Klick.\n");
    }
    return {};
}

}  // namespace

std::string helpText(ScreenId screen) { return textOf(screen) + always(); }

std::string helpText(StartUpStep step) { return textOf(step) + always(); }

std::string continueHelp() {
    // TRANSLATORS: width 32; F1's help at the question whether to continue the last game, at most 11 lines
    return tr("Letztes Spiel fortsetzen: ein\n"
              "unfertiges Spiel ist aufgehoben.\n"
              "Ja geht dort weiter, wo es\n"
              "verlassen wurde; Nein hebt es als\n"
              "voriges Spiel auf und beginnt ein\n"
              "neues.\n"
              "Wählen: J oder N, die Pfeile mit\n"
              "Enter oder Leertaste, oder ein\n"
              "Klick auf die Antwort.\n") +
           always();
}
// clang-format on

}  // namespace sevantik
