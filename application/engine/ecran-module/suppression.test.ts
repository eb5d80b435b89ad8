import { describe, expect, it } from 'vitest';
import { echec, succes } from '../../resultat';
import type { IssueSuppression } from './ecrivain';
import { bilanSuppression } from './suppression';

describe('what a deletion leaves behind', () => {
  it.each<[string, IssueSuppression, readonly string[], string]>([
    ['all deleted', succes(['a', 'b', 'c']), ['a', 'b', 'c'], '3 élément(s) supprimé(s) définitivement.'],
    ['refused at once', { ...echec('Suppression refusée.'), supprimes: [] }, [], 'Suppression refusée.'],
    ['a store failure', echec('Suppression impossible : disque plein'), [], 'Suppression impossible : disque plein'],
    [
      'refused halfway',
      { ...echec("Suppression refusée par l'appareil maître."), supprimes: ['a'] },
      ['a'],
      "1 élément(s) supprimé(s) définitivement. 2 élément(s) non supprimé(s) : Suppression refusée par l'appareil maître.",
    ],
  ])('%s', (_cas, issue, supprimes, message) => {
    expect(bilanSuppression(['a', 'b', 'c'], issue)).toEqual({ supprimes, message });
  });
});
