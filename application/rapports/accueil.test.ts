import { describe, expect, it } from 'vitest';
import { totauxAccueil } from './accueil';
import { exemplesDe, ficheDe, LE_14_DECEMBRE_2026 as JOUR } from './essai-rapports';

describe("the dashboard's figure of what clients owe", () => {
  it('sums what every job site still awaits, whatever its date, training aside', () => {
    const tables = {
      interventions_plomberie: [
        ...exemplesDe('module1'),
        ficheDe('module1', { date_intervention: '02/01/2019', quantite: 1, prix_unitaire: 9000, montant_verse: 4000 }),
        ficheDe('module1', { quantite: 1, prix_unitaire: 50000, montant_verse: 0, est_formation: true }),
      ],
    };
    // 220 000 + 65 000 (examples) + 5 000 (2019).
    expect(totauxAccueil(tables, JOUR)).toEqual({ resteAEncaisser: 290000 });
    expect(totauxAccueil({}, JOUR)).toEqual({ resteAEncaisser: 0 });
  });
});
