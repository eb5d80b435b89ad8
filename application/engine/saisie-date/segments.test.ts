import { describe, expect, it } from 'vitest';
import { estDoubleTape, segmentSousCurseur } from './segments';

describe('segment under the caret', () => {
  it.each([
    [0, 0, 2],
    [2, 0, 2],
    [3, 3, 5],
    [5, 3, 5],
    [6, 6, 10],
    [10, 6, 10],
  ])('caret at %i selects %i–%i', (position, debut, fin) => {
    expect(segmentSousCurseur(position)).toEqual({ debut, fin });
  });
});

describe('double tap', () => {
  it.each([
    [null, 1000, false],
    [1000, 1320, true],
    [1000, 1321, false],
    [1000, 1100, true],
  ])('previous %s, now %i gives %s', (precedente, maintenant, attendu) => {
    expect(estDoubleTape(precedente, maintenant)).toBe(attendu);
  });
});
