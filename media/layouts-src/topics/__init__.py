"""Layouts by screen topic; make_layouts.py loads them in its TOPICS order."""
