import { describe, expect, it } from 'vitest';
import { cartesAccueil } from './cartes-accueil';

describe('the dashboard cards', () => {
  it('is a card opening the reports, shown only once the figure is known', () => {
    const sans = cartesAccueil({ compteurs: {} });
    expect(sans.map((c) => c.cle)).toEqual(['total', 'modules']);
    const avec = cartesAccueil({ compteurs: {}, totaux: { resteAEncaisser: 285000 }, devise: 'CDF' });
    expect(avec[2]).toEqual({
      cle: 'resteAEncaisser',
      testId: 'kpi-reste-a-encaisser',
      vue: 'rapports',
      indication: 'voir les rapports',
      libelle: 'Reste à encaisser',
      valeur: '285 000 CDF',
    });
  });
});
