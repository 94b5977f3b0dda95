#pragma once

#include "render/canvas.h"
#include "sheets/layerplans.h"

#include <memory>
#include <string>

class ImageCanvas;
class ResultPicture;
class TSDIAppForm;
struct Calculation;
struct VehiclePlan;

// The right part of the window and the figures above the groups: the result lines (Label10,
// Label11, Label12, Label19), the picture control Image2 with the notice Label22 over it, and
// the pictures it shows. It owns the last calculation's picture, the best layer's picture while
// that is shown, the layer plan's picture while the plan view is on, and whether what it shows
// belongs to inputs changed since.
class ResultPane {
  public:
    explicit ResultPane(TSDIAppForm& form);
    ~ResultPane();

    // A blank picture in `colour` for a new calculation; the best layer and the plan view of
    // the last one are gone.
    void Start(Colour colour);
    bool HasPicture() const { return picture != nullptr; }
    // Draws the load of `result` into the picture. False when the load is too large to draw:
    // the figures are still shown, and the refusal is reported after them.
    bool DrawLoad(const Calculation& result);
    // The three lines every calculation shows, before a failure it may still raise.
    void ShowLines(const Calculation& result);
    // The pallets the order fills, only with an order.
    void ShowPallets(const Calculation& result);
    // The text block on the picture, when the text option asked for it.
    void WriteText(const Calculation& result);
    // The pictures of `result` drawn again in its colour and with its text option, as they are
    // shown: the best layer and the plan view (with `vehicle`'s plan) stay in the picture area
    // if they are there.
    void Redraw(const Calculation& result, bool planShown, Alternation alternation,
                const VehiclePlan* vehicle = nullptr);

    // The picture with the advisor's best layer of `result`, which has its advice.
    void ShowBestLayer(const Calculation& result);
    void ShowTwoBlocks();
    // The layer plan in the picture area of `result` (none before the first calculation), with
    // the plan of `vehicle` under it when the order has one, or back to the picture it stands
    // for.
    void ShowPlanView(const Calculation* result, bool shown, Alternation alternation,
                      const VehiclePlan* vehicle = nullptr);

    // The picture the area shows; none before the first calculation.
    const ImageCanvas* ShownPicture() const;
    // The picture shown when it is a picture of results: none when the last calculation stopped
    // before its load was drawn, and the area holds a blank picture.
    const ImageCanvas* ShownResultPicture() const;
    // The picture shown, as an SVG document of the polygons that can be seen.
    std::string ShownSvg(const Calculation& result, Alternation alternation) const;

    bool Stale() const { return stale; }
    // The figures and the picture answer inputs changed since: washed out, with the notice.
    void MarkStale();
    void MarkCurrent();
    // The picture keeps its width at the right edge and follows the window's height.
    void FollowClient();

  private:
    // The plan the picture area shows: the best layer's while the best layer is shown and it
    // beats two blocks, otherwise the two-block layer's.
    PlanPicture ShownPlan(const Calculation& result, Alternation alternation) const;
    void SetCurrent(bool current);

    TSDIAppForm& form;
    bool stale = false;
    bool loadDrawn = false; // the load of the last calculation stands in `picture`
    // The last calculation's picture and what draws on it (its scene, colour and text band).
    std::unique_ptr<ImageCanvas> picture;
    std::unique_ptr<ResultPicture> drawing;
    std::unique_ptr<ImageCanvas> bestPicture;
    std::unique_ptr<ImageCanvas> planPicture;
};
