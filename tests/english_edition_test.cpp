// SPDX-License-Identifier: GPL-3.0-or-later
// The English edition, screen by screen: a whole game with two shipowners and
// a computer shipowner, played from the screen as a player plays it (by
// mouse or by keys, in 16 or 4 colours) from the start-up to the certificate,
// on the way through the shipyard, the routes and a freight offer, the goods,
// share, world and ship markets with an auction, the notices, statements,
// forecasts, news, share boards and the computer's summaries. At every wait
// for input the screen must show no German word, and no text where the German
// game, played with the same input, shows a frame or a picture at that wait.
// The same walk in the tests' trial language (tests/po/qt.po: a few texts,
// three plural forms) shows English wherever the trial has no text, and the
// trial's texts where they belong. One walk through the whole game, screen
// after screen, hence its length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/screens.h"
#include "game_bot.h"
#include "language_checks.h"
#include "language_scope.h"
#include "screen/picture.h"
#include "screen/screen_text.h"
#include "test_console.h"
#include "texts/cp437.h"
#include "whole_game.h"

namespace sevantik {
namespace {

using testing::CellRect;
using testing::GameBot;
using testing::ScreenCells;

constexpr std::uint64_t kSeed = 3;
const char* const kDisplayQuestion = "Welche Auflösung| EGA * CGA *2";
const char* const kMouseQuestion = "Mouseposition okay?| Ja *Nein*1";
const char* const kFactorQuestion = "Mouse-Faktor:| 1 * 2 *1";
const char* const kStrengthQuestion = "Spielstärke?| 1 * 2 * 3 * 4 *2";
const char* const kEntryHeads = "Name        Firma";

std::string screenName(ScreenId id, const GameState& s) {
    switch (id) {
    case ScreenId::QuarterNotice:
        return "quarter notice";
    case ScreenId::Expenses:
        return "expenses";
    case ScreenId::Income:
        return "income";
    case ScreenId::FoundingNotice:
        return "founding notice";
    case ScreenId::DeliveryNotice:
        return "delivery notice";
    case ScreenId::MainScreen:
        return "main screen";
    case ScreenId::FreightOffer:
        return "freight offer";
    case ScreenId::RouteScreen:
        return "routes";
    case ScreenId::Shipyard:
        return "shipyard";
    case ScreenId::ShipMarket:
        return "ship market";
    case ScreenId::ShareMarket:
        return "share market";
    case ScreenId::WorldMarket:
        return "world market";
    case ScreenId::GoodsMarket:
        return "goods market";
    case ScreenId::QuarterProcessing:
        return "forecast and news";
    case ScreenId::ShareBoard:
        return s.gameOver == 100 ? "final board" : "share board";
    case ScreenId::Award:
        return "award and certificate";
    case ScreenId::ComputerTurn:
    case ScreenId::ComputerSummary:
        return "computer's turn";
    case ScreenId::ShipAuction:
        return "auction of a computer's ship";
    default:
        return "between screens";
    }
}

/// The choice boxes of the start-up, as the game asks them.
std::vector<std::string> startUpQuestions(bool german) {
    const auto text = [german](const char* utf8) { return german ? cp437::fromUtf8(utf8) : tr(utf8); };
    std::string computers = StartUp::computerQuestion(2);
    computers = text("Computer-Reeder?") + computers.substr(computers.find('|'));
    return {text(kDisplayQuestion), text(kMouseQuestion), text(kFactorQuestion), computers, text(kStrengthQuestion)};
}

CellRect boxCells(const std::string& description) {
    const ChoiceBoxLayout b = ChoiceBoxLayout::of(description);
    return {std::max(1, b.x1 / 8 + 1), std::max(1, b.y1 / 8 + 1), (b.xR + 2) / 8 + 1, (b.yB + 25) / 8 + 1};
}

/// The screen at one wait for input, kept when it differs from the one before.
struct Checkpoint {
    std::uint64_t wait = 0;
    std::string label;
    ScreenCells cells;
    std::vector<CellRect> leftAlone;
    std::vector<std::string> names;
};

/// One game of the sweep in the language set. The bot answers what it knows
/// by its texts; the tour below plays the other screens at shipowner 1's main
/// screens, by the screen the game runs (so the tour plays alike in every
/// language) and sets up what a short game does not bring by itself.
class SweepGame : public testing::WholeGame {
public:
    SweepGame(bool ega, bool mouse) : WholeGame(mouse, kSeed), mouse_(mouse) {
        bot.ega = ega;
        bot.players = {{"Anna", "Oceanic"}, {"Bert", "Pacific"}};
        bot.computers = 1;
        bot.strength = 2;
        bot.level = 3;
        bot.mousePositionDenials = 1;  // so that the mouse factor is asked too
        bot.maxMilliseconds = 4 * 3600 * 1000ULL;
        bot.unknownScreen = [this] { return answerUnknown(); };
        machine.setIdleHook([this] { onIdle(); });
    }

    void play() {
        WholeGame::play([this](ScreenId id) { reached(id); });
    }

    std::vector<Checkpoint> checkpoints;
    /// The screen the game ran at each wait for input: two games that went alike have the same.
    std::vector<std::string> trace;
    /// The screens the bot did not know by their texts (the sweep answered them).
    std::set<std::string> unknown;
    bool offerAnswered = false;
    bool auctioned = false;
    bool downPaymentAsked = false;
    /// Where the tour found a screen it did not expect, if it did.
    std::string lostAt;

private:
    std::string label() const {
        if (!started_) return startUpLabel_;
        const std::string name = screenName(screen_, game.state);
        return stageScreen_ == screen_ && !stage_.empty() ? stage_ : name;
    }
    std::string startUpLabel() const {
        const std::vector<std::string> questions = startUpQuestions(false);
        const char* const names[] = {"start-up: display mode", "start-up: mouse position", "start-up: mouse factor",
                                     "start-up: computer shipowners", "start-up: playing strength"};
        for (std::size_t i = 0; i < questions.size(); ++i) {
            if (shows(ChoiceBoxLayout::of(questions[i]).titles.front())) return names[i];
        }
        return shows(tr(kEntryHeads)) ? "entry screen" : "title";
    }
    bool shows(const std::string& text) const {
        for (const auto& row : rows_) {
            if (row.find(text) != std::string::npos) return true;
        }
        return false;
    }

    void reached(ScreenId id) {
        started_ = true;
        if (id != screen_) screenSince_ = machine.milliseconds();
        screen_ = id;
        if (id == ScreenId::MainScreen) stage_.clear();
        if (id == ScreenId::MainScreen && game.state.currentPlayer == 1 && game.state.quarterLabels[4] != turnLabel_) {
            turnLabel_ = game.state.quarterLabels[4];
            ++turn_;
            planTurn();
        }
    }

    void onIdle() {
        // Most waits show what the one before showed: only a changed screen is read again.
        const bool changed = checkpoints.empty() || machine.pixels() != lastPixels_;
        ScreenCells cells;
        if (changed) {
            lastPixels_ = machine.pixels();
            cells = testing::readCells(lastPixels_);
            rows_ = cells.rows;
            if (!started_) startUpLabel_ = startUpLabel();
        }
        trace.push_back(label());
        if (changed) capture(std::move(cells));
        for (;;) {
            if (!machine.scriptDone()) return;
            syncPointer();
            if (!steps_.empty()) {
                const std::function<void()> step = std::move(steps_.front());
                steps_.pop_front();
                step();
                continue;
            }
            if (started_ && screen_ == ScreenId::MainScreen && game.state.currentPlayer == 1 && !visits_.empty()) {
                const auto visit = std::move(visits_.front());
                visits_.pop_front();
                visit();
                continue;
            }
            break;
        }
        // A screen of the tour with nothing left to do: the tour lost its way.
        // Nothing more is handed over, so the game ends here.
        if (started_ && tourScreen() && stage_ != "ship market: auction") {
            lostAt = label();
            return;
        }
        bot.act();
    }
    bool tourScreen() const {
        switch (screen_) {
        case ScreenId::FreightOffer:
        case ScreenId::RouteScreen:
        case ScreenId::Shipyard:
        case ScreenId::ShareMarket:
        case ScreenId::GoodsMarket:
        case ScreenId::WorldMarket:
        case ScreenId::ShipMarket:
            return true;
        default:
            return false;
        }
    }

    void capture(ScreenCells cells) {
        Checkpoint c;
        c.wait = machine.idleWaits();
        c.label = trace.back();
        c.cells = std::move(cells);
        if (!started_) {
            // A choice box is laid out from its own text: its frames move with
            // the translation, so the cells of either language's box are left alone.
            const std::vector<std::string> german = startUpQuestions(true), shown = startUpQuestions(false);
            for (std::size_t i = 0; i < shown.size(); ++i) {
                if (!shows(ChoiceBoxLayout::of(shown[i]).titles.front())) continue;
                c.leftAlone.push_back(boxCells(shown[i]));
                c.leftAlone.push_back(boxCells(german[i]));
            }
        }
        const GameState& s = game.state;
        const auto name = [&c](const std::string& n) {
            std::string t = n.substr(0, n.find_last_not_of(' ') + 1);
            if (t.size() > 1) c.names.push_back(t);
        };
        for (int p = 1; p <= kCompanySlots; ++p) {
            name(s.players[static_cast<std::size_t>(p)].ownerName);
            name(s.players[static_cast<std::size_t>(p)].companyName);
            name(translate(s.players[static_cast<std::size_t>(p)].ownerName));
            name(translate(s.players[static_cast<std::size_t>(p)].companyName));
        }
        for (int i = 1; i < kFreightPort; ++i) {
            name(s.ports[static_cast<std::size_t>(i)].name);
            name(translate(s.ports[static_cast<std::size_t>(i)].name));
        }
        // Longest first, so that no shorter name cuts into a longer one.
        std::sort(c.names.begin(), c.names.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
        checkpoints.push_back(std::move(c));
    }

    /// A screen the bot does not know by its text: answered by what the game runs, and noted.
    bool answerUnknown() {
        if (!started_) return false;  // the title: time passes
        switch (screen_) {
        case ScreenId::ShipMarket:
        case ScreenId::ShipAuction:
            // The countdown runs on by itself; long after, the result waits.
            if (machine.milliseconds() - screenSince_ < 60000) return false;
            break;
        case ScreenId::FreightOffer:
        case ScreenId::RouteScreen:
        case ScreenId::Shipyard:
        case ScreenId::ShareMarket:
        case ScreenId::GoodsMarket:
            return false;
        default:
            break;
        }
        unknown.insert(label());
        if (screen_ == ScreenId::MainScreen) {
            bot.pointAt(260, 140);
        } else if (screen_ == ScreenId::Award) {
            bot.key("Escape");
        } else {
            bot.confirm();
        }
        return true;
    }

    // --- the tour ------------------------------------------------------------

    /// The next step of a visit, at the next wait with nothing left to hand
    /// over; run when the game runs `screen` there, else the visit is dropped.
    void then(ScreenId screen, std::function<void()> run) {
        steps_.push_back([this, screen, run = std::move(run)] {
            if (at(screen)) {
                run();
            } else {
                steps_.clear();
            }
        });
    }
    void stage(const std::string& name, ScreenId screen) {
        stage_ = name;
        stageScreen_ = screen;
    }
    bool at(ScreenId id) const { return screen_ == id; }
    Player& player(int p) { return game.state.players[static_cast<std::size_t>(p)]; }

    /// Where the mouse is, as the events queued so far leave it.
    void syncPointer() {
        const MouseReading m = machine.mousePosition();
        mouseX_ = m.x;
        mouseY_ = m.y;
    }
    void move(int x, int y) {
        bot.addMove(x, y);
        bot.addWait(200);
        mouseX_ = x;
        mouseY_ = y;
    }
    /// A marker that follows the pointer, `lines` lines down (up when negative),
    /// one a pass; after a pause, so that the screen's first pass has passed.
    void markerSteps(int lines) {
        bot.addWait(200);
        for (int i = 0; i < std::abs(lines); ++i) {
            if (mouse_) {
                move(mouseX_, mouseY_ + (lines > 0 ? 1 : -1));
            } else {
                bot.key(lines > 0 ? "2" : "8");
            }
        }
    }
    /// The marked line taken: a click where the pointer is, or Enter.
    void select() {
        if (mouse_) {
            bot.addClick(mouseX_, mouseY_);
            bot.addWait(200);
        } else {
            bot.key("Enter");
        }
    }
    void type(const std::string& text) {
        for (char c : text) bot.addKey(std::string(1, c));
        bot.key("Enter");
    }

    void planTurn() {
        visits_.clear();
        if (turn_ == 1) {
            visits_.push_back([this] {
                // The start money buys no ship for years: shipowner 1 is given enough for one,
                // and coffee to sell, so that the ship market opens while the sweep still runs.
                player(1).cash = 30e6;
                player(1).goodsStock[2] = 300;
            });
            visits_.push_back([this] { shareMarket(); });
            visits_.push_back([this] { goodsMarket(); });
            visits_.push_back([this] { confirmIcon("world market", ScreenId::WorldMarket, 260, 50); });
            visits_.push_back([this] { confirmIcon("share board", ScreenId::ShareBoard, 120, 140); });
            // A passenger ship costs more than all that is owned: refused for the credit.
            visits_.push_back([this] { shipyard(6, false, "shipyard: refused for the credit"); });
            visits_.push_back([this] { shipyard(1, true, "shipyard: ordered"); });
        }
        // One order at a time: the next is refused until the ship is delivered.
        if (turn_ == 2) visits_.push_back([this] { shipyard(1, false, "shipyard: refused while one is built"); });
        if (!offerAnswered) visits_.push_back([this] { routes(); });
        const Player& p = player(1);
        int inService = 0;
        for (int n = 1; n <= std::min(p.shipCount, kShipSlots); ++n)
            inService += p.ships[static_cast<std::size_t>(n)].ageMonths >= 0;
        if (!auctioned && inService >= 2) {
            visits_.push_back([this] { shipMarket(); });
        } else if (auctioned && !downPaymentAsked) {
            visits_.push_back([this] {
                // Enough owned for a ship, too little cash for its down payment.
                downPaymentAsked = true;
                player(1).cash = 1e6;
                player(1).sharesHeld[4] += 400000;
                shipyard(1, false, "shipyard: refused for the down payment");
            });
        }
    }

    void confirmIcon(const char* name, ScreenId id, int x, int y) {
        stage(name, id);
        bot.pointAt(x, y);
        then(id, [this] { bot.confirm(); });
    }

    void shareMarket() {
        stage("share market", ScreenId::ShareMarket);
        bot.pointAt(120, 50);
        then(ScreenId::ShareMarket, [this] {
            markerSteps(3);  // from company 1 to company 4, which nobody plays
            select();
            stage("share market: buy or sell", ScreenId::ShareMarket);
        });
        then(ScreenId::ShareMarket, [this] {
            select();  // buying, as it stands
            stage("share market: number of shares", ScreenId::ShareMarket);
        });
        then(ScreenId::ShareMarket, [this] {
            type("1000");
            stage("share market", ScreenId::ShareMarket);
        });
        then(ScreenId::ShareMarket, [this] {
            select();  // the marker starts on company 1 again: the own shares
            stage("share market: buy or sell", ScreenId::ShareMarket);
        });
        then(ScreenId::ShareMarket, [this] {
            // Selling: the right button, or Backspace; then confirmed.
            if (mouse_) {
                bot.addPress(2);
                bot.addRelease(2);
            } else {
                bot.key("Backspace");
            }
            bot.addWait(600);
            select();
            stage("share market: number of shares", ScreenId::ShareMarket);
        });
        then(ScreenId::ShareMarket, [this] {
            type("20000");
            stage("share market", ScreenId::ShareMarket);
        });
        then(ScreenId::ShareMarket, [this] {
            markerSteps(5);  // down to the main menu
            select();
        });
    }

    void goodsMarket() {
        stage("goods market", ScreenId::GoodsMarket);
        bot.pointAt(50, 140);
        then(ScreenId::GoodsMarket, [this] {
            markerSteps(-5);  // from the main menu up to coffee
            select();
            stage("goods market: tonnes", ScreenId::GoodsMarket);
        });
        then(ScreenId::GoodsMarket, [this] {
            type("100");
            stage("goods market", ScreenId::GoodsMarket);
        });
        then(ScreenId::GoodsMarket, [this] { select(); });  // the rebuilt menu starts on the main menu again
    }

    /// Ship type 1 (steam freighter) or 6 (passenger ship), with 1000 t more or as it comes, ordered.
    void shipyard(int type, bool moreCargo, const char* result) {
        stage("shipyard: ship sheet", ScreenId::Shipyard);
        bot.pointAt(190, 50);
        then(ScreenId::Shipyard, [this, type] {
            bot.pointAt(type == 1 ? 250 : 40, mouse_ ? 145 : 140);
            stage("shipyard: configure", ScreenId::Shipyard);
        });
        then(ScreenId::Shipyard, [this, moreCargo, result] {
            if (moreCargo) {
                markerSteps(-5);  // from "back" up to "more cargo"
                select();
                markerSteps(4);
            } else {
                markerSteps(-1);  // to "buy the ship"
            }
            select();
            stage(result, ScreenId::Shipyard);
        });
        then(ScreenId::Shipyard, [this] { bot.confirm(); });
    }

    void routes() {
        stage("freight offer", ScreenId::FreightOffer);
        bot.pointAt(40, 50);
        // An offer comes first when one is made.
        steps_.push_back([this] {
            if (!at(ScreenId::FreightOffer)) return;
            // Switched to no and back to yes, then taken.
            for (int i = 0; i < 2; ++i) {
                if (mouse_) {
                    bot.addClick(160, 100, 2);
                } else {
                    bot.key("Backspace");
                }
                bot.addWait(500);
            }
            bot.confirm();
            offerAnswered = true;
        });
        then(ScreenId::RouteScreen, [this] {
            // Down from the heading to ship 1, its first leg on, back up and out.
            if (mouse_) {
                bot.addWait(200);
                move(mouseX_, mouseY_ + 1);
                select();
                move(mouseX_, mouseY_ - 1);
                select();
            } else {
                for (const char* k : {"2", "x", "x", "Enter", "8", "x", "x", "Enter"}) bot.key(k);
            }
        });
    }

    void shipMarket() {
        stage("ship market", ScreenId::ShipMarket);
        // Shipowner 2 bids without the money for it, and is told so.
        player(2).cash = -1e6;
        bot.pointAt(190, 140);
        then(ScreenId::ShipMarket, [this] {
            int inService = 0;
            const Player& p = player(1);
            while (inService < std::min(p.shipCount, kShipSlots) &&
                   p.ships[static_cast<std::size_t>(inService + 1)].ageMonths >= 0)
                ++inService;
            markerSteps(-inService);  // from the main menu up to the first ship
            select();
            stage("ship market: auction", ScreenId::ShipMarket);
            auctioned = true;
            bot.addWait(1500);
            if (mouse_) {
                bot.addClick(40, 30);  // box 1: shipowner 2
            } else {
                bot.key("1");
            }
        });
    }

    bool mouse_;
    bool started_ = false;
    ScreenId screen_ = ScreenId::Stop;
    std::uint64_t screenSince_ = 0;
    std::string stage_;
    ScreenId stageScreen_ = ScreenId::Stop;
    std::string turnLabel_;
    int turn_ = 0;
    std::deque<std::function<void()>> visits_;
    std::deque<std::function<void()>> steps_;
    int mouseX_ = 0, mouseY_ = 0;
    std::vector<std::string> rows_;
    std::string startUpLabel_;
    Machine::Pixels lastPixels_{};
};

/// A row as a translator reads it: UTF-8, a cell without a character as ▒.
std::string readable(const std::string& row) {
    std::string out;
    for (char c : row)
        cp437::appendUtf8(out, c == 0 ? char32_t{0x2592} : cp437::toUnicode(static_cast<unsigned char>(c)));
    return out.substr(0, out.find_last_not_of(' ') + 1);
}

/// The German game is shown the English pictures: copies under the German
/// names in the working folder, where the game looks first. So the two games
/// differ in their texts alone, and a label of a picture is no false alarm.
class EnglishPicturesForGerman {
public:
    EnglishPicturesForGerman() : before_(std::filesystem::current_path()) {
        namespace fs = std::filesystem;
        fs::path english;
        {
            testing::LanguageScope en("en");
            english = findPicture("APIC.ega").parent_path();
        }
        folder_ = fs::temp_directory_path() / ("sevantik-sweep-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        for (const auto& file : fs::directory_iterator(english))
            fs::copy_file(file.path(), folder_ / file.path().filename());
        fs::current_path(folder_);
    }
    ~EnglishPicturesForGerman() {
        std::filesystem::current_path(before_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    EnglishPicturesForGerman(const EnglishPicturesForGerman&) = delete;
    EnglishPicturesForGerman& operator=(const EnglishPicturesForGerman&) = delete;

private:
    std::filesystem::path before_, folder_;
};

/// What a screen showed that it must not: German words, text over drawings.
struct Findings {
    std::map<std::string, std::string> words;                       ///< word: the first row it stood in
    std::map<int, std::pair<std::vector<int>, std::string>> cells;  ///< row: its columns, the row's text
};

/// The sweep of one game in `language` against the German game: what it
/// found, "" for nothing; `screens` gets the screens of the game in `language`.
std::string sweep(const char* language, bool ega, bool mouse, std::vector<Checkpoint>* screens = nullptr) {
    std::vector<Checkpoint> german;
    std::vector<std::string> germanTrace;
    std::set<std::string> germanUnknown;
    std::string germanLost;
    {
        EnglishPicturesForGerman pictures;
        SweepGame g(ega, mouse);
        g.play();
        german = std::move(g.checkpoints);
        germanTrace = std::move(g.trace);
        germanUnknown = g.unknown;
        germanLost = g.lostAt;
    }
    testing::LanguageScope scope(language);
    SweepGame g(ega, mouse);
    g.play();
    if (screens != nullptr) *screens = g.checkpoints;

    std::ostringstream report;
    for (const auto& label : germanUnknown) report << "  the bot does not know \"" << label << "\" in German\n";
    for (const auto& label : g.unknown)
        report << "  " << label << ": the bot does not know this screen by its text (tests/game_bot.h)\n";

    // Where the two games went apart, the screens compare no more.
    std::size_t alike = 0;
    while (alike < germanTrace.size() && alike < g.trace.size() && germanTrace[alike] == g.trace[alike]) ++alike;
    if (alike < g.trace.size()) {
        report << "  the game in " << language << " went another way than the German at wait " << alike + 1 << ": "
               << g.trace[alike] << " against " << (alike < germanTrace.size() ? germanTrace[alike] : "its end")
               << "\n";
    }

    std::vector<std::string> order;
    std::map<std::string, Findings> found;
    std::size_t at = 0;
    for (const Checkpoint& c : g.checkpoints) {
        if (found.emplace(c.label, Findings{}).second) order.push_back(c.label);
        Findings& f = found[c.label];
        for (int row = 1; row <= kTextRows; ++row) {
            const std::string& text = c.cells.rows[static_cast<std::size_t>(row - 1)];
            for (const std::string& word : testing::germanWords(text, c.names))
                f.words.emplace(readable(word), "row " + std::to_string(row) + ": \"" + readable(text) + "\"");
        }
        if (c.wait > alike) continue;
        while (at + 1 < german.size() && german[at + 1].wait <= c.wait) ++at;
        for (const auto& [column, row] : testing::textOverDrawings(german[at].cells, c.cells, c.leftAlone)) {
            auto& [columns, text] = f.cells[row];
            if (std::find(columns.begin(), columns.end(), column) == columns.end()) columns.push_back(column);
            if (text.empty()) text = readable(c.cells.rows[static_cast<std::size_t>(row - 1)]);
        }
    }

    std::vector<std::string> clean;
    for (const std::string& label : order) {
        const Findings& f = found[label];
        if (f.words.empty() && f.cells.empty()) {
            clean.push_back(label);
            continue;
        }
        if (!f.words.empty()) {
            report << "  " << label << ": German words";
            int shown = 0;
            for (const auto& [word, where] : f.words) {
                if (++shown > 8) {
                    report << ", and " << f.words.size() - 8 << " more";
                    break;
                }
                report << (shown == 1 ? ": " : ", ") << word << " (" << where << ")";
            }
            report << "\n";
        }
        for (const auto& [row, where] : f.cells) {
            auto columns = where.first;
            std::sort(columns.begin(), columns.end());
            report << "  " << label << ": row " << row << ", column";
            report << (columns.size() > 1 ? "s " : " ");
            for (std::size_t i = 0; i < columns.size(); ++i) report << (i > 0 ? "," : "") << columns[i];
            report << ": text where the German screen has a frame or a picture: \"" << where.second << "\"\n";
        }
    }

    // The sweep must have come through every screen, or it checked less than it says.
    std::vector<std::string> expected = {"start-up: display mode",
                                         "title",
                                         "entry screen",
                                         "start-up: computer shipowners",
                                         "start-up: playing strength",
                                         "quarter notice",
                                         "founding notice",
                                         "main screen",
                                         "share market",
                                         "share market: buy or sell",
                                         "share market: number of shares",
                                         "goods market",
                                         "goods market: tonnes",
                                         "world market",
                                         "share board",
                                         "shipyard: ship sheet",
                                         "shipyard: configure",
                                         "shipyard: refused for the credit",
                                         "shipyard: ordered",
                                         "shipyard: refused while one is built",
                                         "shipyard: refused for the down payment",
                                         "freight offer",
                                         "routes",
                                         "expenses",
                                         "income",
                                         "delivery notice",
                                         "ship market",
                                         "ship market: auction",
                                         "forecast and news",
                                         "computer's turn",
                                         "final board",
                                         "award and certificate"};
    if (mouse) expected.insert(expected.end(), {"start-up: mouse position", "start-up: mouse factor"});
    std::string missing;
    for (const std::string& label : expected) {
        if (!found.count(label)) missing += (missing.empty() ? "" : ", ") + label;
    }
    if (!missing.empty()) report << "  the sweep did not come to: " << missing << "\n";
    if (!germanLost.empty())
        report << "  the German game's tour found " << germanLost << " where it did not expect it\n";
    if (!g.lostAt.empty())
        report << "  the tour found " << g.lostAt << " where it did not expect it, and stopped there\n";
    if (!g.bot.certificate && g.unknown.count("award and certificate") == 0)
        report << "  the game did not end with the certificate\n";

    if (report.str().empty()) return {};
    std::string without;
    for (const std::string& label : clean) without += (without.empty() ? "" : ", ") + label;
    return report.str() + "  without findings: " + (without.empty() ? "none" : without) + "\n";
}

// --- the checks themselves ---------------------------------------------------

/// A row as the screen shows it: written, then read back.
std::string shownRow(const std::string& utf8) {
    testing::TestConsole t;
    t.screen().writeAt(1, 1, cp437::fromUtf8(utf8));
    return t.row(1);
}

TEST(LanguageChecks, GermanWordsAreFoundOutsideTheNamesOfTheGamesWorld) {
    const struct {
        const char* row;
        std::vector<std::string> names;
        std::vector<std::string> words;
    } cases[] = {
        {"Shipowners' quarter 1/88", {}, {}},
        {"Reederquartal 1/88", {}, {"Reederquartal"}},
        {"Ihr Kontostand:  1.00 Mio", {}, {"Ihr", "Kontostand"}},
        {"DIE SPIELSTUFE [1-3]", {}, {"DIE", "SPIELSTUFE"}},  // in any case
        {"Sc Route 1  Route 2  Cab Cargo", {}, {}},           // English writes Route too
        {"Vermögen   1.00 Mio", {}, {"Vermögen"}},            // by its umlaut alone
        {"Großes Frachtschiff", {}, {"Großes", "Frachtschiff"}},
        {"Weizenverkauf [USA]", {}, {"Weizenverkauf"}},
        {"Player Der Boss bids", {"Der Boss"}, {}},
        {"Der Zuschlag: Der Boss", {"Der Boss"}, {"Der", "Zuschlag"}},
        {"Kapstadt  Tee  Göteborg", {"Kapstadt", "Göteborg"}, {"Tee"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        std::vector<std::string> names, words;
        for (const auto& n : c.names) names.push_back(cp437::fromUtf8(n));
        for (const auto& w : c.words) words.push_back(shownRow(w).substr(0, cp437::fromUtf8(w).size()));
        EXPECT_EQ(testing::germanWords(shownRow(c.row), names), words);
    }
}

TEST(LanguageChecks, TextOverAFrameIsFoundAndTextOnAPlateIsNot) {
    // A framed window with a white plate, German and English texts in it.
    const auto screen = [](const char* inside, const char* onPlate, const char* underLateFrame, int right = 311) {
        testing::TestConsole t;
        t.screen().drawFramedWindow(0, 24, right, 180);
        t.screen().fillBox(160, 100, 319, 140);
        t.screen().writeAt(4, 8, inside);
        t.screen().writeAt(21, 14, onPlate);
        // A text written first, with a frame drawn round it after: its right edge runs through column 9.
        t.screen().writeAt(6, 20, underLateFrame);
        t.screen().drawBox(35, 150, 70, 166);
        return testing::readCells(t.machine.pixels());
    };
    const ScreenCells german = screen("Kontostand 1.00 Mio", "Bert hat", "Zug");
    EXPECT_TRUE(testing::textOverDrawings(german, german).empty());
    EXPECT_TRUE(testing::textOverDrawings(german, screen("Cash 1.00 Mio", "Bert has too little", "Go")).empty());
    // A frame the English screen draws narrower is its own layout.
    EXPECT_TRUE(testing::textOverDrawings(german, screen("Cash 1.00 Mio", "Bert has", "Go", 295)).empty());
    // 36 characters from column 4 reach the inner frame in column 38 and the outer in 39.
    const ScreenCells tooLong = screen("The balance of the account: 1.00 Mio", "Bert has", "Turn");
    const std::vector<std::pair<int, int>> expected{{38, 8}, {39, 8}, {9, 20}};
    auto found = testing::textOverDrawings(german, tooLong);
    std::sort(found.begin(), found.end(),
              [](auto a, auto b) { return std::pair(a.second, a.first) < std::pair(b.second, b.first); });
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(testing::textOverDrawings(german, tooLong, {{38, 8, 39, 8}, {9, 20, 9, 20}}).empty());
}

struct SweepCase {
    const char* name;
    bool ega;
    bool mouse;
};

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

std::string caseName(const ::testing::TestParamInfo<SweepCase>& c) { return c.param.name; }

class Sweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(Sweep, EveryScreenShowsEnglishWithinItsFrames) {
    const SweepCase& c = GetParam();
    const std::string report = sweep("en", c.ega, c.mouse);
    EXPECT_TRUE(report.empty()) << "The English edition (" << (c.ega ? "16 colours" : "4 colours") << ", "
                                << (c.mouse ? "by mouse" : "by keys")
                                << "), at its waits for input, against the German game at the same waits:\n"
                                << report;
}

INSTANTIATE_TEST_SUITE_P(EnglishEdition, Sweep,
                         ::testing::Values(SweepCase{"SixteenColoursByMouse", true, true},
                                           SweepCase{"SixteenColoursByKeys", true, false},
                                           SweepCase{"FourColoursByMouse", false, true},
                                           SweepCase{"FourColoursByKeys", false, false}),
                         caseName);

// --- a third language ----------------------------------------------------------

/// The form of a number in the trial catalog's language, as its Plural-Forms say (Polish's).
std::string trialMonths(unsigned long n) {
    const char* const forms[] = {"m-c", "m-ce", "m-cy"};
    const unsigned long form = n == 1 ? 0 : n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20) ? 1 : 2;
    return std::to_string(n) + " " + forms[form];
}

// The tests' trial catalog (tests/po/qt.po) has a few texts of a language
// with three plural forms; the sweep plays the game in it. Every screen stays
// within its frames and shows no German: a text the trial has not comes from
// English. Its context entries stand where they belong and nowhere else, and
// its months take the form their number asks for.
class TrialSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(TrialSweep, EveryScreenFallsBackToEnglishAndTheTrialsTextsStandWhereTheyBelong) {
    const SweepCase& c = GetParam();
    std::vector<Checkpoint> shown;
    const std::string report = sweep("qt", c.ega, c.mouse, &shown);
    EXPECT_TRUE(report.empty()) << "The trial language (" << c.name << "), against the German game:\n" << report;

    std::map<std::string, std::set<std::string>> rows;  // screen: the rows it showed, UTF-8
    for (const Checkpoint& checkpoint : shown) {
        for (const std::string& row : checkpoint.cells.rows) rows[checkpoint.label].insert(readable(row));
    }
    const auto showsOn = [&](const std::string& label, const std::string& text) {
        for (const std::string& row : rows[label]) {
            if (row.find(text) != std::string::npos) return true;
        }
        return false;
    };
    const auto showsAnywhereBut = [&](const std::string& label, const std::string& text) {
        for (const auto& [screen, texts] : rows) {
            if (screen != label && showsOn(screen, text)) return screen;
        }
        return std::string();
    };
    // The trial's own, English where it has none (or only a fuzzy one).
    EXPECT_TRUE(showsOn("entry screen", "Nacisnij klawisz"));
    EXPECT_TRUE(showsOn("entry screen", "or SPACE to re-enter"));
    EXPECT_TRUE(showsOn("share market", "Main menu"));
    // A context's entry where it belongs: the quarter notice's shipowner, not the bidder's box.
    EXPECT_TRUE(showsOn("quarter notice", "Armator"));
    EXPECT_EQ(showsAnywhereBut("quarter notice", "Armator"), "");
    EXPECT_TRUE(showsOn("ship market: auction", "Bidder"));
    // Every number of months in the computer's summary in the form its number asks for.
    int months = 0;
    for (const std::string& row : rows["computer's turn"]) {
        for (std::size_t at = row.find(" m-c"); at != std::string::npos; at = row.find(" m-c", at + 1)) {
            std::size_t start = at;
            while (start > 0 && std::isdigit(static_cast<unsigned char>(row[start - 1]))) --start;
            const std::size_t end = row.find_first_of(" ,", at + 1);
            const std::string said = row.substr(start, (end == std::string::npos ? row.size() : end) - start);
            EXPECT_EQ(said, trialMonths(std::stoul(row.substr(start, at - start)))) << row;
            ++months;
        }
    }
    EXPECT_GT(months, 0) << "the computer's summaries named no number of months";
}

INSTANTIATE_TEST_SUITE_P(TrialLanguage, TrialSweep,
                         ::testing::Values(SweepCase{"SixteenColoursByMouse", true, true},
                                           SweepCase{"FourColoursByKeys", false, false}),
                         caseName);

}  // namespace
}  // namespace sevantik
