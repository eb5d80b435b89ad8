import { describe, expect, it } from 'vitest';
import { MODULES } from '../definitions';
import { couleurBadgeStatut } from './badges';

describe('status badge colour', () => {
  const attendues: Record<string, string | null> = {
    'Devis validé / Tranchées': 'vert',
    'Pose tuyauterie en cours': 'orange',
    'Pose sanitaires & test pression': null,
    'Testé étanche, Livré & Soldé': null,
    'Tarif actif': 'vert',
    'Tarif chantier neuf': null,
    'Dépannage urgence': null,
    Archivé: 'gris',
    Disponible: null,
    'Stock bas à racheter': 'orange',
    Rupture: null,
    'Réservé chantier': null,
    'Client fidèle': null,
    'Partenaire actif': 'vert',
    'Aide disponible': null,
    'Fournisseur vérifié': null,
    Validé: 'vert',
    'À pointer': null,
    'Justificatif en attente': 'orange',
  };

  it('gives every status option of the product its colour', () => {
    const options = MODULES.flatMap((m) => m.champs.filter((c) => c.type === 'statut').flatMap((c) => c.options ?? []));
    expect(Object.fromEntries(options.map((o) => [o, couleurBadgeStatut(o)]))).toEqual(attendues);
  });

  it.each([
    ['Facture annulée', 'rouge'],
    ['REJETÉ', 'rouge'],
    ['Payée', 'vert'],
    ['', null],
  ])('%j is %s', (statut, couleur) => {
    expect(couleurBadgeStatut(statut)).toBe(couleur);
  });
});
