/*
 * Checks layout groups, size fitting and the meshes images build for their rects, on the fixture's
 * canvas whose centre is (540, 960). Layout runs either at once through
 * LayoutRebuilder::ForceRebuildLayoutImmediate or in the frame's layout phase through
 * app.StepFrames, which relies on changes marking the layout dirty. WorldRect gives canvas
 * positions with y growing upwards, so children stacked downwards have falling yMax values. Mesh
 * vertices are relative to the image's pivot, which is the centre in these tests.
 */
#include "CanvasFixture.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <set>

using namespace Engine;

namespace {

class LayoutTest : public EngineUiTest::CanvasFixture {
protected:
    // Requires an object whose transform is a RectTransform, as with those made by Node.
    RectTransform& RT(GameObject* o) { return *dynamic_cast<RectTransform*>(&o->transform()); }
    // A child that states its wishes through a LayoutElement. A size of -1 leaves that axis
    // without a preference, so the group alone decides it.
    GameObject* Item(GameObject* parent, const std::string& name, float preferredWidth, float preferredHeight) {
        auto* o = Node(name, parent);
        auto& e = o->AddComponent<LayoutElement>();
        e.SetPreferredWidth(preferredWidth);
        e.SetPreferredHeight(preferredHeight);
        return o;
    }
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenInsideItsPaddingWithSpacing) {
    auto* list = Node("List", nullptr, {400, 600});
    auto& group = list->AddComponent<VerticalLayoutGroup>();
    group.padding = {10, 20, 30, 40}; // left, right, top, bottom
    group.spacing = 5;
    // The list is 600 high but its content needs 300. With expansion on, the surplus would be
    // shared among the children and their heights would no longer be the preferred ones.
    group.childForceExpandHeight = false;
    auto* a = Item(list, "A", -1, 100);
    auto* b = Item(list, "B", -1, 50);
    auto* c = Item(list, "C", -1, 70);
    LayoutRebuilder::ForceRebuildLayoutImmediate(RT(list));

    // The list spans y 660..1260 in the canvas; children run down from its top.
    const float top = 960 + 300 - 30;
    Rect ra = RT(a).WorldRect(), rb = RT(b).WorldRect(), rc = RT(c).WorldRect();
    EXPECT_NEAR(ra.yMax(), top, 0.01f);
    EXPECT_NEAR(ra.height, 100, 0.01f);
    // A's 100 and one gap of 5 put B at 105 below the top; B's 50 and another gap put C at 160.
    EXPECT_NEAR(rb.yMax(), top - 105, 0.01f);
    EXPECT_NEAR(rc.yMax(), top - 160, 0.01f);
    EXPECT_NEAR(rc.height, 70, 0.01f);
    // Width is controlled and expanded: the inner width.
    EXPECT_NEAR(ra.x, 540 - 200 + 10, 0.01f);
    EXPECT_NEAR(ra.width, 400 - 30, 0.01f);
    // Axis 1 is vertical. Both paddings, the three heights and two gaps make 300, whatever the
    // list's actual height is.
    EXPECT_NEAR(group.totalPreferred(1), 30 + 40 + 100 + 50 + 70 + 2 * 5, 0.01f);
}

TEST_F(LayoutTest, HorizontalGroupSharesSurplusByFlexibleWidth) {
    auto* row = Node("Row", nullptr, {600, 100});
    auto& group = row->AddComponent<HorizontalLayoutGroup>();
    group.spacing = 10;
    group.childForceExpandWidth = false;
    auto* fixed = Item(row, "Fixed", 100, -1);
    auto* flexible = Item(row, "Flexible", 100, -1);
    // The two visible items prefer 100 each with a gap of 10, which leaves 390 of the 600. Only
    // this item is flexible, so it takes the whole surplus and becomes 490 wide.
    flexible->GetComponent<LayoutElement>()->SetFlexibleWidth(1);
    auto* inactive = Item(row, "Hidden", 100, -1);
    // An inactive child must take neither width nor a gap. Were it counted, the flexible item
    // would get 110 less.
    inactive->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(RT(row));

    EXPECT_NEAR(RT(fixed).rect().width, 100, 0.01f);
    EXPECT_NEAR(RT(flexible).rect().width, 600 - 100 - 10, 0.01f);
    EXPECT_NEAR(RT(flexible).WorldRect().x, 240 + 110, 0.01f);
    EXPECT_NEAR(RT(fixed).rect().height, 100, 0.01f);
}

TEST_F(LayoutTest, UncontrolledChildrenKeepTheirSizeAndFollowAlignment) {
    auto* row = Node("Row", nullptr, {600, 200});
    auto& group = row->AddComponent<HorizontalLayoutGroup>();
    // With control and expansion off on both axes the group only positions its children, and the
    // sizes given to Node have to survive.
    group.childControlWidth = group.childControlHeight = false;
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    group.childAlignment = TextAnchor::MiddleCenter;
    auto* a = Node("A", row, {100, 50});
    auto* b = Node("B", row, {200, 80});
    LayoutRebuilder::ForceRebuildLayoutImmediate(RT(row));
    EXPECT_NEAR(RT(a).rect().width, 100, 0.01f);
    EXPECT_NEAR(RT(a).WorldRect().x, 240 + 150, 0.01f); // 300 of content centred in 600
    // Alignment also works across the row: B is centred vertically although it is lower than the
    // row's 200.
    EXPECT_NEAR(RT(b).WorldRect().center().y, 960, 0.01f);
}

TEST_F(LayoutTest, GridPlacesCellsInRowsOfTheConstraint) {
    auto* grid = Node("Grid", nullptr, {500, 500});
    auto& layout = grid->AddComponent<GridLayoutGroup>();
    layout.cellSize = {100, 80};
    layout.spacing = {10, 20};
    // The order is left, right, top, bottom, so the first cell starts 5 from the left and 7 from
    // the top.
    layout.padding = {5, 0, 7, 0};
    layout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = 3;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(Node("Cell" + std::to_string(i), grid));
    LayoutRebuilder::ForceRebuildLayoutImmediate(RT(grid));
    const float left = 540 - 250 + 5, top = 960 + 250 - 7;
    // With three columns, index 4 falls in the second row and second column. It is offset by one
    // cell and one gap each way: 100 + 10 across and 80 + 20 down.
    Rect fifth = RT(cells[4]).WorldRect();
    EXPECT_NEAR(fifth.x, left + 110, 0.01f);
    EXPECT_NEAR(fifth.yMax(), top - 100, 0.01f);
    EXPECT_NEAR(fifth.width, 100, 0.01f);
    // Five cells in three columns need two rows, so the height is 7 + 160 + 20 = 187.
    EXPECT_NEAR(layout.totalPreferred(1), 7 + 80 * 2 + 20, 0.01f);
}

TEST_F(LayoutTest, ContentSizeFitterGrowsAListToItsPreferredHeight) {
    auto* content = Node("Content", nullptr, {400, 10});
    auto& rt = RT(content);
    rt.SetPivot({0.5f, 1});
    auto& group = content->AddComponent<VerticalLayoutGroup>();
    group.padding = {0, 0, 10, 10};
    group.spacing = 4;
    group.childForceExpandHeight = false;
    content->AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 4; ++i)
        Item(content, "Row" + std::to_string(i), -1, 50);
    app.StepFrames(1); // marked dirty when built, rebuilt in the frame's layout phase
    // Padding of 20, four rows of 50 and three gaps of 4 make 232, replacing the initial height of
    // 10.
    EXPECT_NEAR(rt.rect().height, 10 + 10 + 4 * 50 + 3 * 4, 0.01f);

    // Nothing asks for a rebuild here: adding a child must mark the list dirty by itself. The
    // fifth row brings its 50 and one more gap, giving 286.
    Item(content, "Added", -1, 50);
    app.StepFrames(1);
    EXPECT_NEAR(rt.rect().height, 20 + 5 * 50 + 4 * 4, 0.01f);
    // Hiding a row has to trigger a rebuild as well, and it removes a gap along with the row,
    // returning to 232.
    content->GetChild(0)->SetActive(false);
    app.StepFrames(1);
    EXPECT_NEAR(rt.rect().height, 20 + 4 * 50 + 3 * 4, 0.01f);
}

TEST_F(LayoutTest, ADeepChangeClimbsOnlyWhileReportedSizesChange) {
    // Panel (fits its height) > list > rows > texts: a longer text deep inside must
    // reach the panel's fitter, and the untouched rows keep their places.
    auto* panel = Node("Panel", nullptr, {600, 10});
    RT(panel).SetPivot({0.5f, 1}); // grows downwards: the rows above the change stay put
    auto& outer = panel->AddComponent<VerticalLayoutGroup>();
    outer.childForceExpandHeight = false;
    panel->AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto* list = Node("List", panel, {600, 10});
    auto& inner = list->AddComponent<VerticalLayoutGroup>();
    inner.childForceExpandHeight = false;
    std::vector<TextLabel*> texts;
    for (int i = 0; i < 3; ++i) {
        auto* row = Node("Row" + std::to_string(i), list);
        auto& h = row->AddComponent<HorizontalLayoutGroup>();
        h.childForceExpandHeight = false;
        auto& label = Node("Text", row)->AddComponent<TextLabel>();
        label.SetFontSize(30);
        label.SetText("short");
        texts.push_back(&label);
    }
    app.StepFrames(1);
    float before = RT(panel).rect().height;
    Rect firstRow = RT(list->GetChild(0)).WorldRect();
    // Only the label is touched. Its new height has to pass through the row and the list before
    // the panel's fitter can see it.
    texts[2]->SetText("a much longer text that has to wrap over more than one line in the row");
    app.StepFrames(1);
    EXPECT_GT(RT(panel).rect().height, before + 20);
    // Comparing with the group's preferred height catches a panel that grew from a stale
    // measurement.
    EXPECT_NEAR(RT(panel).rect().height, outer.totalPreferred(1), 0.01f);
    EXPECT_EQ(RT(list->GetChild(0)).WorldRect(), firstRow);
    EXPECT_GE(texts[2]->Layout().lines.size(), 2u);
}

TEST_F(LayoutTest, WrappedTextHeightIsMeasuredAtItsLaidOutWidth) {
    auto* content = Node("Content", nullptr, {300, 10});
    auto& group = content->AddComponent<VerticalLayoutGroup>();
    group.childForceExpandHeight = false;
    content->AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    // Node makes the label 100 wide and the group widens it to 300. Widths therefore have to be
    // settled before heights are measured, all within this single rebuild; measuring at 100 would
    // wrap into more lines and make the content too tall.
    auto& label = Node("Label", content)->AddComponent<TextLabel>();
    label.SetFontSize(30);
    label.SetText("one two three four five six seven eight nine ten eleven twelve");
    LayoutRebuilder::ForceRebuildLayoutImmediate(RT(content));
    float height = RT(content).rect().height;
    EXPECT_NEAR(height, label.PreferredHeightAt(300), 0.01f);
    EXPECT_GT(label.Layout().lines.size(), 2u);
    EXPECT_NEAR(RT(&label.gameObject()).rect().width, 300, 0.01f);
}

TEST_F(LayoutTest, SlicedImageKeepsBordersAndStretchesTheMiddle) {
    auto texture = Texture2D::Create(30, 30);
    auto sprite = Sprite::Create(texture, Rect(0, 0, 30, 30), {0.5f, 0.5f}, 100, Vector4(10, 10, 10, 10));
    auto& image = ImageNode("Panel", nullptr, {200, 100}, {});
    image.SetSprite(sprite);
    image.SetType(ImageType::Sliced);
    const UIMesh& mesh = image.Mesh();
    // Sets reduce the vertices to their distinct coordinates in rising order, so the check does
    // not depend on how many vertices the quads share.
    std::set<float> xs, ys;
    for (const auto& v : mesh.vertices) {
        xs.insert(v.x);
        ys.insert(v.y);
    }
    // The rect reaches from -100 to 100, and the 10 wide borders keep their size, which puts the
    // inner cuts at -90 and 90.
    EXPECT_EQ(std::vector<float>(xs.begin(), xs.end()), (std::vector<float>{-100, -90, 90, 100}));
    EXPECT_EQ(std::vector<float>(ys.begin(), ys.end()), (std::vector<float>{-50, -40, 40, 50}));
    // Three columns by three rows make nine quads of two triangles each, the middle one included.
    EXPECT_EQ(mesh.indices.size(), 9u * 6u);

    // Borders wider than the rect shrink in proportion instead of overlapping.
    dynamic_cast<RectTransform*>(&image.transform())->SetSizeDelta({10, 100});
    float maxX = -1000;
    for (const auto& v : image.Mesh().vertices)
        maxX = std::max(maxX, v.x);
    EXPECT_NEAR(maxX, 5, 0.01f);
}

// Area covered by a mesh's triangles, over the rect's area.
float CoveredFraction(const UIMesh& mesh, float rectArea) {
    float area = 0;
    // An empty mesh covers 0, since the loop never starts.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const UIVertex& a = mesh.vertices[static_cast<std::size_t>(mesh.indices[i])];
        const UIVertex& b = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 1])];
        const UIVertex& c = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 2])];
        // Half the cross product of two edges is the triangle's area. The absolute value makes the
        // winding irrelevant, and triangles that overlap count twice, so a mesh that doubles back
        // shows up as too much area.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area / rectArea;
}

TEST_F(LayoutTest, FilledImagesCoverTheirFillAmount) {
    // The covered area alone cannot tell a left half from a right half, so a case also names a
    // point that only the correct side contains.
    struct FillCase {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float covered;
        Vector2 insidePoint; // a point of the rect (units from its centre) that must be covered
    };
    const FillCase cases[] = {
        {FillMethod::Horizontal, 0, true, 0.3f, 0.3f, {-80, 0}},
        {FillMethod::Horizontal, 1, true, 0.3f, 0.3f, {80, 0}},
        {FillMethod::Vertical, 1, true, 0.5f, 0.5f, {0, 40}},
        {FillMethod::Radial360, 2, true, 0.5f, 0.5f, {50, 0}},      // from the top, clockwise: the right half
        {FillMethod::Radial360, 2, false, 0.5f, 0.5f, {-50, 0}},    // counter-clockwise: the left half
        {FillMethod::Radial360, 0, true, 0.25f, 0.25f, {-50, -20}}, // from the bottom, clockwise: lower left
        {FillMethod::Radial360, 0, true, 1.0f, 1.0f, {90, 90}},
        {FillMethod::Radial180, 0, true, 0.5f, 0.5f, {-50, 20}}, // centre bottom, from the left
        {FillMethod::Radial90, 0, true, 0.5f, 0.5f, {-80, 80}},  // corner bottom left, from the top
        {FillMethod::Radial360, 1, true, 0.0f, 0.0f, {0, 0}},
    };
    for (const auto& c : cases) {
        auto& image = ImageNode("Fill", nullptr, {200, 200}, {});
        image.SetType(ImageType::Filled);
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        const UIMesh& mesh = image.Mesh();
        // For example, 0.3 of a horizontal fill is a strip 60 wide and 200 high: 12000 of 40000.
        // With origin 0 it spans x -100 to -40, which holds the point (-80, 0).
        EXPECT_NEAR(CoveredFraction(mesh, 200 * 200), c.covered, 0.01f)
            << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
        // An amount of 0 covers nothing, so there is no point to look for.
        if (c.covered <= 0)
            continue;
        bool inside = false;
        for (std::size_t i = 0; i + 2 < mesh.indices.size() && !inside; i += 3) {
            const UIVertex& a = mesh.vertices[static_cast<std::size_t>(mesh.indices[i])];
            const UIVertex& b = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 1])];
            const UIVertex& d = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 2])];
            // The sign tells on which side of the line from p to q the point lies.
            auto side = [&](const UIVertex& p, const UIVertex& q) {
                return (q.x - p.x) * (c.insidePoint.y - p.y) - (q.y - p.y) * (c.insidePoint.x - p.x);
            };
            float s1 = side(a, b), s2 = side(b, d), s3 = side(d, a);
            // The point is inside when it is on the same side of all three edges, whichever way
            // the triangle winds. Zero counts for both sides, so a point on an edge shared by two
            // triangles, as (90, 90) on the diagonal may be, is still found.
            inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
        }
        EXPECT_TRUE(inside) << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
        Object::DestroyImmediate(&image.gameObject());
    }
}

TEST_F(LayoutTest, PreserveAspectFitsTheSpriteAroundThePivot) {
    // The sprite is half as wide as it is high. Fitted into 200 by 200 it becomes 100 by 200,
    // centred on the pivot, so x runs from -50 to 50.
    auto sprite = Sprite::Create(Texture2D::Create(50, 100));
    auto& image = ImageNode("Portrait", nullptr, {200, 200}, {});
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    float minX = 1000, maxX = -1000;
    for (const auto& v : image.Mesh().vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
    }
    EXPECT_NEAR(minX, -50, 0.01f);
    EXPECT_NEAR(maxX, 50, 0.01f);
    // The native size replaces the rect itself, not just the mesh: the height falls from 200 to
    // the texture's 100.
    image.SetNativeSize();
    EXPECT_NEAR(dynamic_cast<RectTransform*>(&image.transform())->rect().height, 100, 0.01f);
}

} // namespace
