"""The demo's answers by topic; each module registers itself (registry.py)."""
