"""Watch-list uploads from the stock-list pages.

The page frame uploads its groups ("KXM_O_27") as a JSON array of groups,
each {"name", "stockList": [{"stock_no", "sort"}], "sort"} without ids, where
the watch-list screens send the whole pool text {"pool": [...]}. The service
keeps a group's id by its name: an array group takes the id of the stored
group of the same name (each stored id once, in order), else a new one. The
array then goes through the pool upload, so its checks and queued faults
apply unchanged."""
import json

import api.member_content as member_content
from registry import MEMBER

_pool_upload = MEMBER['KXM_O_27']


def _with_ids(stored, groups):
    """The array's groups with ids, or None when the array is not groups."""
    free = [g for g in stored if isinstance(g, dict)]
    result = []
    for g in groups:
        if not isinstance(g, dict) or not isinstance(g.get('name'), str) or 'id' in g:
            return None
        match = next((s for s in free if s.get('name') == g['name']), None)
        if match is not None:
            free.remove(match)
            group_id = match.get('id', '')
        else:
            taken = {s.get('id') for s in stored} | {r['id'] for r in result}
            n = len(stored) + len(result) + 1
            while 'g%d' % n in taken:
                n += 1
            group_id = 'g%d' % n
        result.append(dict(g, id=group_id))
    return result


def upload_groups(demo, txid, fields):
    text = fields.get('jsonData')
    try:
        data = json.loads(text) if isinstance(text, str) else None
    except ValueError:
        data = None
    if isinstance(data, list):
        account = demo.account_of(fields)
        if account is not None:
            with demo.lock:
                stored = json.loads(json.dumps(member_content._groups_of(demo, account)))
            groups = _with_ids(stored, data)
            if groups is not None:
                fields = dict(fields, jsonData=json.dumps({'pool': groups}))
    return _pool_upload(demo, txid, fields)


MEMBER['KXM_O_27'] = upload_groups
