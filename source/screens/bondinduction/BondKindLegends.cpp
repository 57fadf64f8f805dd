// The legend lines of the bond induction panel's indicator kinds 2 to 14:
// the stock's institutional counts, indicator and margin columns and its
// oscillators, each built whole so no cut falls inside its markup.
#include "screens/bondinduction/AnalyseCBInductionUI.h"

#include "chart/LegendTexts.h"
#include "engine/tables/StringPreset.h"

namespace {

enum BondLegendText : int32_t {
    kBondLegendInteger = 16,
    kBondLegendLots = 50,
    kBondLegendMargin = 601,
    kBondLegendShort = 602,
    kBondLegendBiasColour = 7026,
};

} // namespace

std::string AnalyseCBInductionUI::KindLegend(int32_t kind, const BondBar& bar, const BondBar* previous)
{
    auto line = [&](int32_t indicator) {
        return legend::IndicatorLine(indicator, bar, previous, GetText(kBondLegendBiasColour));
    };
    switch (kind) {
    case 2: return line(legend::IndicatorMainForce);
    case 3: return line(legend::IndicatorData);
    case 4: return line(legend::IndicatorForeign);
    case 5: return line(legend::IndicatorInvestment);
    case 6: return line(legend::IndicatorDealers);
    case 7:
        return GetText(kBondLegendMargin) + GetText(kBondLegendInteger, bar.screenValue8) + GetText(kBondLegendLots);
    case 8:
        return GetText(kBondLegendShort) + GetText(kBondLegendInteger, bar.screenValue9) + GetText(kBondLegendLots);
    case 9: return line(legend::IndicatorKd);
    case 10: return line(legend::IndicatorMacd);
    case 11: return line(legend::IndicatorRsi);
    case 12: return line(legend::IndicatorDmi);
    case 13: return line(legend::IndicatorBias);
    default: return std::string();
    }
}
