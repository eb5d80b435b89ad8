import { describe, expect, it } from 'vitest';
import { MODULES } from '../engine/definitions';
import type { ContexteAction } from '../engine/ecran-module/actions-fiche';
import { choisirOrientationListe, demandeModule, orientationVierge, parametresDocuments } from './demande-module';
import { ficheEssai } from './essai-documents';
import { avecPays, fusionnerParametres, PARAMETRES_DEFAUT } from './parametres-organisation';

const CDF = fusionnerParametres({
  ...avecPays(PARAMETRES_DEFAUT, 'CD'),
  nomOrganisme: 'Plomberie Kinoise',
  villeSignature: 'Lubumbashi',
});

const contexte = (structure: unknown, visite: object = {}): ContexteAction => ({
  module: MODULES[0],
  droits: { peutEcrire: true, peutSupprimer: true },
  secondaire: true,
  modeFormation: false,
  classeEcran: 'bureau',
  structure: structure as ContexteAction['structure'],
  visite,
});

describe('settings of the module screen documents', () => {
  it.each([
    ['the settings the shell holds, whole', CDF, CDF],
    [
      'an older snapshot without some members: those take their defaults',
      { nomOrganisme: 'Plomberie Kinoise', devise: 'CDF' },
      { ...PARAMETRES_DEFAUT, niveaux: [], nomOrganisme: 'Plomberie Kinoise', devise: 'CDF' },
    ],
    ['nothing readable: the defaults', null, { ...PARAMETRES_DEFAUT, niveaux: [] }],
  ])('%s', (_cas, tenus, attendus) => {
    expect(parametresDocuments(contexte(tenus))).toEqual(attendus);
  });

  it.each(['fiche', 'liste'] as const)('reach the %s request', (type) => {
    const demande = demandeModule(contexte(CDF), [ficheEssai('a', {})], type, 'Titre');
    expect(demande.structure).toEqual(CDF);
    expect(demande.typeDocument).toBe(type);
  });
});

describe('orientations of one visit', () => {
  it('the blank form and the list follow a list orientation chosen during the visit, and only during it', () => {
    const visite = {};
    expect(orientationVierge(visite)).toBe('landscape');
    choisirOrientationListe(visite, 'portrait');
    expect(orientationVierge(visite)).toBe('portrait');
    expect(demandeModule(contexte(CDF, visite), [], 'liste', 'État').orientation).toBe('portrait');
    expect(orientationVierge({})).toBe('landscape');
  });
});
