"""Layouts: Plen chart screen."""

from shared import register
from topics.plenrt import plen_realtime_chart


# The second form of the Plen realtime chart: the same chart, lower panels
# and side, with only the two EMA line boxes (the screen right-aligns them to
# the price chart on every resize).
PLEN_CHART_DROPPED_BOXES = {"TodayCheckBox%d" % k for k in range(3)}


def plen_chart():
    return [item for item in plen_realtime_chart() if item[0] not in PLEN_CHART_DROPPED_BOXES]


register(__name__, {
    "analyseplenchartui.xml": plen_chart,
})
