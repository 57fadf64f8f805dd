"""Members' data the demo keeps across restarts: one JSON object a file in
the service's state folder (``demo.state_dir``); without one nothing is
written and every start is afresh."""

import json
import os


def state_path(demo, name):
    """The file `name` in the state folder, or None without one."""
    folder = getattr(demo, 'state_dir', None)
    return os.path.join(folder, name) if folder else None


def load_object(demo, name):
    """The JSON object stored as `name`; {} when there is none or it does
    not read (a damaged file starts afresh)."""
    path = state_path(demo, name)
    if not path or not os.path.exists(path):
        return {}
    try:
        with open(path, encoding='utf-8') as f:
            stored = json.load(f)
    except (OSError, ValueError):
        return {}
    return stored if isinstance(stored, dict) else {}


def save_object(demo, name, value):
    """Writes `value` as `name` through a temporary file, so that a crash
    mid-write leaves the previous file whole."""
    path = state_path(demo, name)
    if not path:
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temp = path + '.tmp'
    with open(temp, 'w', encoding='utf-8') as f:
        json.dump(value, f, ensure_ascii=False)
    os.replace(temp, path)
