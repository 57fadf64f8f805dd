"""The lecturer service's overall bond list: every figure its two bond lists
read, for the bonds of bonds.py. Figures are the demo's own, from its price
walk and a generator seeded by the bond and the day, so a reply is the same
for the same clock.

Each listed bond gets a listing date (key 10010, "YYYY-MM-DD"): the first of
the list was listed twenty days before the reply's day, so it lies inside
its three-month waiting window; the others long before it. The flags 10066
and 10067 are "Y" or "N"; the dates 10053 (approval) and 10072 (the day
conversion stops, before maturity) are eight digits; 10040 is the days
since issue."""
import datetime

import bonds

# Days before the reply's day that the first bond was listed: inside the
# three-month window after its listing.
RECENT_LISTING_DAYS = 20


def zw_fields(demo, bond, index, day):
    """The keys of a lecturer overall row besides codes, names and the
    figures partner.py writes (10006, 10012, 10016, 10036)."""
    rng = demo.market._rng(bond.code, 'zw-figures', day.isoformat())
    key = lambda number: demo.texts.get(number, str(number))  # noqa: E731
    conversion = bonds.conversion_price(demo.market, bond)
    listed = day - datetime.timedelta(days=RECENT_LISTING_DAYS) if index == 0 \
        else bond.issued + datetime.timedelta(days=30)
    # The balance ratio (10068, a percentage of the issue still outstanding)
    # and the two figures below it.
    low = round(rng.uniform(55, 90), 2)
    flag = lambda chance: 'Y' if rng.random() < chance else 'N'  # noqa: E731
    return {
        key(10007): bond.milestones()['effective'].strftime('%Y%m%d'),
        key(10010): listed.isoformat(),
        key(10038): '%.0f' % (bond.amount / 1000),
        key(10039): str(rng.randint(1, 5)),
        # The days since the bond's issue, as the lists' rules read it (a
        # first month drawn amber, past 20 and 180 days the tabs' and the
        # first mark's conditions); it takes the draw it once took, so the
        # figures after it stay.
        key(10040): (rng.choice(range(4)), str(max((day - bond.issued).days, 0)))[1],
        key(10041): '%.2f' % rng.uniform(80, 100),
        key(10043): '%.2f' % rng.uniform(100, 110),
        key(10044): str(rng.randint(100, 900)),
        key(10045): '%.1f' % rng.uniform(10, 400),
        key(10046): str(rng.randint(0, 4)),
        key(10047): str(rng.randint(1000, 60000)),
        key(10048): str(rng.randint(100, 5000)),
        key(10049): str(rng.randint(0, 100)),
        key(10050): '%.2f' % rng.uniform(0, 100),
        key(10053): bond.milestones()['approved'].strftime('%Y%m%d'),
        key(10054): ('已掛牌', '轉換中', '暫停轉換')[index % 3],
        key(10055): '%.2f' % conversion,
        key(10066): flag(0.6),
        key(10067): flag(0.6),
        # Falling figures (10070 < 10069 < 10068) for every other bond.
        key(10068): '%.2f' % (low + 4),
        key(10069): '%.2f' % (low + (2 if index % 2 == 0 else 6)),
        key(10070): '%.2f' % low,
        # The day conversion stops, the card's 停止轉換日.
        key(10072): bond.conversion_stop().strftime('%Y%m%d'),
    }
