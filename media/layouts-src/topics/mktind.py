"""Layouts: market index and TXF induction screens."""

from shared import register
from topics.induction import INDUCTION_PANES, induction_page
from topics.pageframe import PAGE_H


def market_induction_page(txf=False):
    """The induction summary of an index or of TXF in the Zorva overview's
    summary area: the stock screen's chart without its signal list; the TXF
    function list skips the three institutional panes."""
    panes = INDUCTION_PANES[:4] + INDUCTION_PANES[7:] if txf else None
    return induction_page(size=(1920 - 668, PAGE_H), lw=0, list_panes=panes)


register(__name__, {
    "marketinductionui.xml": market_induction_page,
    "markettxfinductionui.xml": lambda: market_induction_page(txf=True),
    "analyseinductionminiui.xml": lambda: induction_page(compact=True),
})
