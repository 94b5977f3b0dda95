#pragma once

#include <string>
#include <vector>

class TSDIAppForm;
struct Calculation;
struct VehiclePlan;

// The band between the box group and "Расчет": the advisor's block Label21, the weights of the
// load Label23 beside it, the vehicles Label24, and "Лучшая схема" (Button3) with its twin in the
// output menu (N18). It keeps nothing of its own: what it shows comes from the calculation it is
// handed.
class AdvicePane {
  public:
    explicit AdvicePane(TSDIAppForm& form);

    // A new calculation starts with neither advice nor weights, and two blocks in the picture.
    void Clear();
    // The advice of the last calculation is being worked out.
    void ShowSearching();
    // The advice of `result`, which has it; the best layer is offered when there is one to draw.
    void ShowAdvice(const Calculation& result);
    // "Лучшая схема" was on before the calculation and its new advice has no better layer: the
    // block says why the picture went back to two blocks.
    void SayBestDropped();
    // The advice will not come: the block goes, the weights stay.
    void HideAdvice();
    void ShowWeights(const Calculation& result);
    // The vehicles under the weights (under the advice where the weights leave them too little
    // room): the vehicle and the answer (pallets a vehicle with what limits them, vehicles the
    // order takes), every line of the plan when the pointer rests on them.
    void ShowVehicles(const VehiclePlan& plan);
    // No vehicle takes the load: why, in place of the figures.
    void ShowVehicleRefusal(const std::string& message);
    void HideVehicles();
    // Whether the user asked for the best layer in the picture.
    bool BestWanted() const;
    void SetBestShown(bool shown);
    // Washed out while the inputs changed since the calculation.
    void SetCurrent(bool current);

  private:
    void OfferBest(bool offered);
    // The weights take the height their rows need; the vehicles the rest of the column.
    void ArrangeColumn();

    TSDIAppForm& form;
};
