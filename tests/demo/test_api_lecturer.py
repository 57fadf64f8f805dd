"""The lecturer service's overall bond list: every key its bond lists read,
dates that fall inside and outside the listing window, and the faults."""
import datetime
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_service import arm, make_demo, serve  # noqa: E402
import bonds  # noqa: E402
import registry  # noqa: E402

registry.load_topics()

# The keys the two lists read, by text number.
READ_KEYS = (10001, 10002, 10003, 10004, 10006, 10007, 10010, 10012, 10016, 10036, 10038, 10039, 10040, 10041,
             10043, 10044, 10045, 10046, 10047, 10048, 10049, 10050, 10053, 10054, 10055, 10066, 10067, 10068,
             10069, 10070, 10072)


class LecturerOverallTest(unittest.TestCase):
    def setUp(self):
        self.demo = make_demo()

    def overall(self):
        status, body = serve(self.demo, 'POST', 'pelmoroApi/api/logic/overall')
        self.assertEqual(status, 200, body)
        return json.loads(body)['data']

    def test_rows_carry_every_key_the_lists_read(self):
        rows = self.overall()
        self.assertEqual([r[self.demo.texts[10001]] for r in rows], ['26034', '26107', '26184'])
        key = self.demo.texts.get
        for row in rows:
            self.assertEqual(set(key(k) for k in READ_KEYS) - set(row), set())
            self.assertGreater(float(row[key(10055)]), 0)
            self.assertIn(row[key(10066)], ('Y', 'N'))
            self.assertEqual(len(row[key(10053)]), 8)
            # The approval day is the one the bond list and strategies give.
            days = bonds.find(row[key(10001)]).milestones()
            self.assertEqual(row[key(10053)], days['approved'].strftime('%Y%m%d'))
            # The balance ratio is a share of the issue: at most all of it.
            self.assertTrue(0 < float(row[key(10068)]) <= 100, row[key(10068)])

    def test_listing_dates_fall_inside_and_outside_the_window(self):
        day = self.demo.last_bar_day()
        dates = [datetime.date.fromisoformat(r[self.demo.texts[10010]]) for r in self.overall()]
        inside = [d for d in dates if d <= day < d + datetime.timedelta(days=89)]
        self.assertEqual(len(inside), 1)
        self.assertEqual(len(dates) - len(inside), 2)

    def test_every_bonds_term_and_dates_agree_in_every_list(self):
        # The strategy service's and the bond list's term is the years from
        # issue to maturity, the lecturer list's 10040 the days since issue;
        # listing comes on or after the issue; conversion stops after
        # listing, before maturity.
        # On the fixed day and on a later clock, which moves the issues.
        def day(text):  # "YYYY-MM-DD" or eight digits
            return datetime.datetime.strptime(text.replace('-', ''), '%Y%m%d').date()

        for clock in ('2024-05-06 10:30', '2026-12-30 10:30'):
            demo = make_demo(clock) if clock != '2024-05-06 10:30' else self.demo
            key = demo.texts.get
            status, body = demo.data_set(['BU1-10037b'])
            self.assertEqual(status, 200, body)
            listing = {r[0]: r for r in json.loads(body)['Data']}
            matures = {code: day(r[21]) for code, r in listing.items()}
            # The details give the same maturity as the list.
            details = {r[0]: day(r[7]) for r in json.loads(demo.data_set(['BU1-14399b'])[1])['Data']}
            self.assertEqual(details, matures, clock)
            seen = []
            for row in json.loads(serve(demo, 'POST', 'pelmoroApi/api/logic/overall')[1])['data']:
                code = row[key(10001)]
                strategy = json.loads(serve(demo, 'POST', 'MarlowenApi/api/logic/' + code)[1])
                issued, end = day(row[key(10006)]), matures[code]
                self.assertEqual(int(row[key(10040)]), (demo.last_bar_day() - issued).days,
                                 (clock, code))
                for name, term, listed, stop in (
                        ('lecturer', None, row[key(10010)], row[key(10072)] or row[key(10053)]),
                        ('strategy', strategy[key(10040)], strategy[key(10010)], strategy[key(10011)]),
                        ('bond list', listing[code][7], listing[code][19], strategy[key(10011)])):
                    where = (clock, code, name)
                    if term is not None:
                        self.assertEqual((end.year - issued.year, end.month, end.day),
                                         (int(term), issued.month, issued.day), where)
                    self.assertLessEqual(issued, day(listed), where)
                    self.assertTrue(day(listed) < day(stop) < end, (where, listed, stop, end))
                # One day conversion stops, whichever service a screen reads it from.
                self.assertEqual(day(row[key(10072)]), day(strategy[key(10011)]), (clock, code))
                seen.append(code)
            self.assertEqual(sorted(seen), ['26034', '26107', '26184'], clock)

    def test_a_fault_armed_on_the_list_answers_it(self):
        arm(self.demo, 'pelmoroApi/api/logic/overall', 'status500')
        self.assertEqual(serve(self.demo, 'POST', 'pelmoroApi/api/logic/overall')[0], 500)
        self.assertEqual(len(self.overall()), 3)


if __name__ == '__main__':
    unittest.main()
