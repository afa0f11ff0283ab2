/*
 * Offers debug helpers that simulate or play the daily fortune wheel, turn reward lists into CSV
 * text, and find or describe scene objects. The simulation repeats whole runs of spins, gathers
 * totals across them and reduces these to one report, which it logs and returns. It hands out no
 * prizes, whereas SpinDailyFortune gives the drawn one and requests a save. The CSV and
 * description helpers just return their text.
 */
#include "debug/DebugUtils.h"

#include "core/debug/DebugServices.h"
#include "core/debug/DebugValueText.h"
#include "dailies/RewardUtils.h"
#include "foundation/Logger.h"
#include "foundation/Utils.h"
#include "save/SaveServices.h"
#include "ui/UIHelpers.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include "runtime/Enum.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <set>

namespace Talvorin {

namespace {

// Text beyond 63 characters is cut off, as snprintf never writes past the buffer.
std::string Fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string V2(Engine::Vector2 v) { return "(" + Fixed(v.x, 2) + ", " + Fixed(v.y, 2) + ")"; }
std::string V3(Engine::Vector3 v) { return "(" + Fixed(v.x, 2) + ", " + Fixed(v.y, 2) + ", " + Fixed(v.z, 2) + ")"; }
std::string R(const Engine::Rect& r) {
    return "(x:" + Fixed(r.x, 2) + ", y:" + Fixed(r.y, 2) + ", width:" + Fixed(r.width, 2) +
           ", height:" + Fixed(r.height, 2) + ")";
}
std::string B(bool b) { return b ? "True" : "False"; }

} // namespace

// The wheel service must be in place before this is called, as its pointer is dereferenced at
// once.
std::string DebugUtils::SpinStats() { return SpinStats(*DebugServices::DailyFortune()); }

// Each iteration spins until enough trinkets have all their copies, the wheel gives nothing usable
// or the spin cap is reached. An empty string means there was nothing to spin.
std::string DebugUtils::SpinStats(IDailyFortuneDebug& wheel) {
    // The loop stops when the wheels cannot give 12 trinkets at all, instead of spinning forever.
    int minSpins = 1000000, maxSpins = 0;
    std::vector<int> spinCounts;
    long long coinsTotal = 0, surplusTotal = 0;
    std::vector<std::string> drawnOrder;
    std::map<std::string, int> drawn;
    std::set<std::string> offered;
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        std::map<std::string, int> trinkets;
        int complete = 0, spins = 0;
        long long coins = 0;
        while (spins < kMaxSpinsPerIteration) {
            // The goal shrinks to the number of different trinkets seen on the wheels so far: with
            // 5 offered it is at most 5. At least one spin is required because nothing has been
            // offered before the first, and a goal of 0 would already be met.
            const int target = std::min<int>(kTrinketsForDone, static_cast<int>(offered.size()));
            if (spins > 0 && complete >= target)
                break;
            auto prizes = wheel.DrawWheelCopy();
            if (prizes.empty())
                break;
            // Every trinket on the wheel counts as offered, not just the one drawn. The set lives
            // across iterations, so later ones start with the goal already known.
            for (const auto& prize : prizes)
                if (prize.trinket)
                    offered.insert(prize.id);
            const int index = wheel.GetRewardIndex(false, prizes);
            if (index < 0 || index >= static_cast<int>(prizes.size()))
                break;
            const auto& prize = prizes[static_cast<std::size_t>(index)];
            if (prize.coin)
                coins += prize.amount;
            // The equality counts a trinket once, at the copy that completes it; further copies
            // leave the number as it is.
            if (prize.trinket && ++trinkets[prize.id] == kCopiesForComplete)
                ++complete;
            // The first draw of an id over all iterations fixes its place in the breakdown, since
            // the map itself would list ids alphabetically.
            if (drawn[prize.id]++ == 0)
                drawnOrder.push_back(prize.id);
            ++spins;
        }
        // One iteration without a spin abandons the whole report. Past this point each iteration
        // has at least one, so the total used as a divisor below is not zero.
        if (spins == 0) {
            Logger::LogWarning("Spin stats: there is no wheel to spin");
            return {};
        }
        const int target = std::min<int>(kTrinketsForDone, static_cast<int>(offered.size()));
        long long tally = 0;
        for (const auto& [id, count] : trinkets)
            tally += count;
        // Counts the copies drawn beyond those the goal needs. If 3 copies of 12 trinkets were
        // needed and 50 were drawn, 50 - 36 gives 14. An iteration that ends short of the goal can
        // make it negative.
        surplusTotal += tally - static_cast<long long>(kCopiesForComplete) * target;
        minSpins = std::min(minSpins, spins);
        maxSpins = std::max(maxSpins, spins);
        spinCounts.push_back(spins);
        coinsTotal += coins;
    }

    // The 0LL start value makes the sum run in long long instead of int.
    const long long totalSpins = std::accumulate(spinCounts.begin(), spinCounts.end(), 0LL);
    const double count = static_cast<double>(spinCounts.size());
    const double average = static_cast<double>(totalSpins) / count;
    std::vector<int> sorted = spinCounts;
    std::sort(sorted.begin(), sorted.end());
    // For an even count this takes the upper of the two middle values: of 4 sorted entries, the
    // one at index 2.
    const int median = sorted[sorted.size() / 2];
    // Equal values stand together after sorting, so each pass measures one run. In 3, 5, 5, 7, 7
    // the run of 7 is no longer than that of 5, so the mode stays 5: ties go to the smaller value.
    int mode = sorted.front(), best = 0;
    for (std::size_t i = 0; i < sorted.size();) {
        std::size_t j = i;
        while (j < sorted.size() && sorted[j] == sorted[i])
            ++j;
        if (static_cast<int>(j - i) > best) {
            best = static_cast<int>(j - i);
            mode = sorted[i];
        }
        i = j;
    }
    double squares = 0;
    for (int spins : spinCounts)
        squares += (spins - average) * (spins - average);
    // Dividing by count - 1 gives the sample deviation, which needs at least two iterations.
    const double deviation = std::sqrt(squares / (count - 1));

    using DebugValueText::ToText;
    std::string report = "Spin stats over " + std::to_string(kIterations) + " iterations:\n";
    report += "Avg Trinkets Remaining: " + ToText(static_cast<double>(surplusTotal) / kIterations) + "\n";
    report += "Average spins: " + ToText(average) + "\n";
    report += "Median spins: " + std::to_string(median) + "\n";
    report += "Mode spins: " + std::to_string(mode) + "\n";
    report += "Standard deviation: " + ToText(deviation) + "\n";
    report += "Mininum spins: " + std::to_string(minSpins) + "\n";
    report += "Maximum spins: " + std::to_string(maxSpins) + "\n";
    report += "Average coins earned: " + ToText(static_cast<double>(coinsTotal) / kIterations) + "\n";
    report += "\nTotal Spins Per Trinket:\n";
    report += "\n\nReward Breakdown (" + std::to_string(totalSpins) + " spins):\n";
    // Each counted spin added one to exactly one id, so the shares add up to 100% apart from
    // rounding. An id drawn 25 times in 200 spins shows 12.50%.
    for (std::size_t i = 0; i < drawnOrder.size(); ++i) {
        const int n = drawn[drawnOrder[i]];
        if (i)
            report += "\n";
        report += drawnOrder[i] + ": " + std::to_string(n) + " (" +
                  Fixed(static_cast<double>(n) / static_cast<double>(totalSpins) * 100.0, 2) + "%)";
    }
    Logger::Log(report);
    return report;
}

void DebugUtils::SpinDailyFortune() { SpinDailyFortune(*DebugServices::DailyFortune()); }

// Plays one real spin. An empty wheel or an index outside the prizes ends it quietly, with nothing
// given or saved.
void DebugUtils::SpinDailyFortune(IDailyFortuneDebug& wheel) {
    auto prizes = wheel.RandomWheelPrizes(0);
    if (prizes.empty())
        return;
    const int index = wheel.GetRewardIndex(true, prizes);
    if (index < 0 || index >= static_cast<int>(prizes.size()))
        return;
    wheel.GiveReward(prizes[static_cast<std::size_t>(index)]);
    // Requested after the reward is given, so that the save can include it.
    SaveServices::RequestSaveAppData(false);
}

// Writes one line of three columns per reward: type, what it is, and amount. Types without a case
// are left out.
std::string DebugUtils::PrintRewardsCSVRow(const std::vector<RewardItem>& rewards) {
    std::string text;
    for (const auto& reward : rewards) {
        const std::string type = Runtime::EnumToString(reward.rewardType);
        const std::string amount = std::to_string(reward.amount);
        switch (reward.rewardType) {
        case RewardType::Coin: text += type + ", coins, " + amount + "\n"; break;
        case RewardType::Trinket: text += type + ", " + reward.id + ", " + amount + "\n"; break;
        case RewardType::Reading:
            text += type + ", " + Runtime::EnumToString(reward.tarotReadingType) + " with " +
                    Runtime::EnumToString(reward.character) + ", " + amount + "\n";
            break;
        case RewardType::BoardGamePowerUp:
            text += type + ", " + Runtime::EnumToString(reward.powerupType) + ", " + amount + "\n";
            break;
        default: break;
        }
    }
    // A row of empty cells closes each list and sets it apart from the next; an empty list yields
    // this row alone.
    return text + ",,\n";
}

// Writes the amounts in the order of the header names, with 0 for a name the rewards lack. Three
// names of which only the second is present, with amount 5, give "0,5,0".
std::string DebugUtils::PrintRewardsCSVCol(const std::vector<std::string>& headerColOrder,
                                           const std::vector<RewardItem>& rewards) {
    std::string text;
    for (std::size_t i = 0; i < headerColOrder.size(); ++i) {
        const std::string& name = headerColOrder[i];
        const RewardItem* found = RewardUtils::GetRewardItemByName(name, rewards);
        const int amount = found ? found->amount : 0;
        if (i)
            text += ",";
        text += std::to_string(amount);
    }
    return text + "\n";
}

// Looks at the object itself first, then goes through each child's whole subtree before the next
// child, so the first match in that order wins. Null comes back for a null start or when no name
// matches.
Engine::GameObject* DebugUtils::Search(Engine::GameObject* t, const std::string& name) {
    if (!t)
        return nullptr;
    if (t->name() == name)
        return t;
    for (auto* child : t->children())
        if (auto* found = Search(child, name))
            return found;
    return nullptr;
}

std::string DebugUtils::PrintAll(const Engine::GameObject& t) {
    std::string text;
    text += "Position:" + V3(t.transform().position()) + "\n";
    text += "LocalPosition:" + V3(t.transform().localPosition()) + "\n";
    text += "NumChildren:" + std::to_string(t.childCount()) + "\n";
    text += "HasParent:" + B(t.parent() != nullptr) + "\n";
    if (t.parent())
        text += "ParentName:" + t.parent()->name() + "\n";
    text += "HasRectTransform:" + B(t.GetComponent<Engine::RectTransform>() != nullptr) + "\n";
    return text;
}

// Describes the object and then each ancestor in turn, adding one to the depth per step up. The
// null parent above the topmost object ends the recursion with the ROOT mark.
std::string DebugUtils::PrintParent(const Engine::GameObject* t, int depth) {
    if (!t)
        return "<-- ROOT";
    return "{Name:" + t->name() + "\nDepth:" + std::to_string(depth) + "\nInfo:\n" + PrintAll(*t) + "}\n" +
           PrintParent(t->parent(), depth + 1);
}

// Works without a canvas too: the scale then counts as 1 and the canvas lines at the end are
// dropped.
std::string DebugUtils::PrintAll(const Engine::RectTransform& t, bool includeName) {
    std::string text;
    if (includeName)
        text += "Name:" + t.gameObject().name() + "\n";
    text += "Anchor Position:" + V2(t.anchoredPosition()) + "\n";
    text += "Anchor Max:" + V2(t.anchorMax()) + "\n";
    text += "Anchor Min:" + V2(t.anchorMin()) + "\n";
    text += "Offset Max:" + V2(t.offsetMax()) + "\n";
    text += "Offset Min:" + V2(t.offsetMin()) + "\n";
    text += "Pivot:" + V2(t.pivot()) + "\n";
    text += "Rect:" + R(t.rect()) + "\n";
    text += "SizeDelta:" + V2(t.sizeDelta()) + "\n";
    text += "Position:" + V3(t.position()) + "\n";
    text += "Local Position:" + V3(t.localPosition()) + "\n";
    Engine::Vector3 corners[4];
    t.GetWorldCorners(corners);
    text += "World Corners:";
    for (const auto& corner : corners)
        text += V3(corner);
    text += "\n";
    // Local corners: the rect's corners in its own space.
    const Engine::Rect local = t.rect();
    // The corners run from the minimum corner up the left side, across and back down. A rect at
    // (-50, -20) sized 100 by 40 gives (-50, -20), (-50, 20), (50, 20), (50, -20).
    text += "Local Corners";
    for (Engine::Vector3 corner :
         {Engine::Vector3(local.x, local.y, 0), Engine::Vector3(local.x, local.y + local.height, 0),
          Engine::Vector3(local.x + local.width, local.y + local.height, 0),
          Engine::Vector3(local.x + local.width, local.y, 0)})
        text += V3(corner);
    text += "\n";
    Engine::Canvas* canvas = Utils::GetRectTransformCanvas(t);
    text += "Panel Rect(Screen):" + R(UIHelpers::GetPanelRect(t, Utils::GetRectTransformCamera(t))) + "\n";
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const Engine::Rect world = t.WorldRect();
    // Position and size are both multiplied by the canvas scale: at a scale of 2, a world rect of
    // 10, 20, 30, 40 prints as 20, 40, 60, 80.
    text +=
        "Pixel Rect:" + R(Engine::Rect(world.x * scale, world.y * scale, world.width * scale, world.height * scale)) +
        "\n";
    if (canvas) {
        text += "Canvas Scale Factor:" + Fixed(canvas->scaleFactor(), 2) + "\n";
        if (auto* scaler = canvas->GetComponent<Engine::CanvasScaler>())
            text += "Reference Resolution:" +
                    V3(Engine::Vector3(scaler->referenceResolution.x, scaler->referenceResolution.y, 0)) + "\n";
        else
            text += "No canvas scaler found for recttransform's canvas\n";
    }
    return text;
}

} // namespace Talvorin
