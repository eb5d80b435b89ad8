import { describe, expect, it } from 'vitest';
import { avecChampsCalcules } from '../champs/valeurs';
import { MODULES } from '../definitions/modules';
import type { ModuleDefinition, SensTri, ValeursFiche } from '../definitions/types';
import { colonnesEtroites } from './colonnes-etroites';
import { afficherIndicateur, couleurBadge, valeursIndicateurs } from './indicateurs';
import { calculerListeAffichee, type CriteresListe } from './liste-affichee';

const [M1, M2, M3, M4, M5] = MODULES;
const TOUT: CriteresListe = { recherche: '', filtreStatut: 'TOUS', triSens: 'desc' };

function exemples(index: number): ValeursFiche[] {
  const m = MODULES[index];
  return (m.exemples ?? []).map((e, i) => ({
    ...avecChampsCalcules(m, e),
    id: `ex-${m.id}-${i + 1}`,
    est_exemple: true,
    est_formation: false,
  }));
}

describe('search and filter', () => {
  it('ignores accents and case, and searches metadata too', () => {
    const fiches = [
      { id: 'a', designation: 'Chauffe-Eau solaire' },
      { id: 'b', libelle: 'Réseau neuf' },
      { id: 'c', designation: 'Vanne' },
    ];
    expect(calculerListeAffichee(M3, fiches, { ...TOUT, recherche: ' EAU ' }).map((f) => f.id)).toEqual(['a', 'b']);
    expect(calculerListeAffichee(M3, [...fiches, ...exemples(2)], { ...TOUT, recherche: 'true' })).toHaveLength(3);
  });

  it('changes the indicators with the status filter and the search', () => {
    const fiches = exemples(2);
    const affichees = calculerListeAffichee(M3, fiches, { ...TOUT, filtreStatut: 'Disponible', recherche: 'ppr' });
    expect(affichees.map((f) => f.code_article)).toEqual(['MAT-SPX-001']);
    expect(valeursIndicateurs(M3, affichees)).toEqual([61600, 0, 1]);
  });

  it('leaves examples out of the indicators once a real record is shown', () => {
    const reelles = [
      { id: 'r1', montant_entree: 1000, montant_sortie: 0, statut: 'Validé', est_exemple: false },
      { id: 'r2', montant_entree: 0, montant_sortie: 400, statut: 'À pointer', est_exemple: false },
    ];
    expect(valeursIndicateurs(M5, [...reelles, ...exemples(4)])).toEqual([1000, 400, 600, 1]);
    expect(valeursIndicateurs(M5, exemples(4))).toEqual([155000, 92000, 63000, 3]);
  });
});

describe('sorting', () => {
  it.each([
    [M2, 'marge_unitaire', 'asc', [{ marge_unitaire: 9000 }, { marge_unitaire: 63000 }], [63000, 9000]],
    [
      M1,
      'date_intervention',
      'asc',
      [{ date_intervention: '05/12/2026' }, { date_intervention: '26/11/2026' }],
      ['26/11/2026', '05/12/2026'],
    ],
    [
      M1,
      'montant_total',
      'desc',
      [{ montant_total: 900 }, { montant_total: '' }, { montant_total: 12000 }],
      [12000, 900, ''],
    ],
    [
      M4,
      'nom_complet',
      'asc',
      [{ nom_complet: 'Éric' }, { nom_complet: 'eddy' }, { nom_complet: 'Fabrice' }],
      ['eddy', 'Éric', 'Fabrice'],
    ],
  ] as Array<[ModuleDefinition, string, SensTri, ValeursFiche[], unknown[]]>)(
    '%#: by %s',
    (module, colonne, sens, fiches, attendu) => {
      const triees = calculerListeAffichee(module, fiches, { ...TOUT, triColonne: colonne, triSens: sens });
      expect(triees.map((f) => f[colonne])).toEqual(attendu);
    },
  );

  it('follows each change of sort and each reload of the records', () => {
    const fiches = [{ montant_total: 2 }, { montant_total: 1 }, { montant_total: 3 }];
    const ordre = (liste: ValeursFiche[], triSens: SensTri) =>
      calculerListeAffichee(M1, liste, { ...TOUT, triColonne: 'montant_total', triSens }).map((f) => f.montant_total);
    expect(ordre(fiches, 'asc')).toEqual([1, 2, 3]);
    expect(ordre(fiches, 'desc')).toEqual([3, 2, 1]);
    expect(ordre([...fiches, { montant_total: 0 }], 'asc')).toEqual([0, 1, 2, 3]);
    expect(calculerListeAffichee(M1, fiches, { ...TOUT, recherche: '3', triColonne: 'montant_total' })).toEqual([
      { montant_total: 3 },
    ]);
  });

  it('keeps the order of equal values in both directions', () => {
    const fiches = [
      { id: '1', statut: 'Validé' },
      { id: '2', statut: 'À pointer' },
      { id: '3', statut: 'Validé' },
    ];
    for (const triSens of ['asc', 'desc'] as const) {
      const ids = calculerListeAffichee(M5, fiches, { ...TOUT, triColonne: 'statut', triSens }).map((f) => f.id);
      expect(ids.filter((id) => id !== '2')).toEqual(['1', '3']);
    }
  });
});

describe('cards, badges and narrow columns', () => {
  it('writes amounts in the currency and other values as numbers', () => {
    expect(afficherIndicateur(M5.indicateurs[2], -3000, 'CDF')).toBe('-3 000 CDF');
    expect(afficherIndicateur({ libelle: 'x', unite: 'kg', formule: () => 0 }, 4)).toBe('4 kg');
    expect(afficherIndicateur(M5.indicateurs[3], 3)).toBe('3');
  });

  it('colours every status option of the product as published', () => {
    const couleurs = Object.fromEntries(
      MODULES.flatMap((m) => m.champs.filter((c) => c.type === 'statut').flatMap((c) => c.options ?? [])).map((o) => [
        o,
        couleurBadge(o),
      ]),
    );
    expect(couleurs).toEqual({
      'Devis validé / Tranchées': 'vert',
      'Pose tuyauterie en cours': 'orange',
      'Pose sanitaires & test pression': undefined,
      'Testé étanche, Livré & Soldé': undefined,
      'Tarif actif': 'vert',
      'Tarif chantier neuf': undefined,
      'Dépannage urgence': undefined,
      Archivé: 'gris',
      Disponible: undefined,
      'Stock bas à racheter': 'orange',
      Rupture: undefined,
      'Réservé chantier': undefined,
      'Client fidèle': undefined,
      'Partenaire actif': 'vert',
      'Aide disponible': undefined,
      'Fournisseur vérifié': undefined,
      Validé: 'vert',
      'À pointer': undefined,
      'Justificatif en attente': 'orange',
    });
    expect(couleurBadge('Payé avec retard')).toBe('vert');
    expect(couleurBadge('Suspendu')).toBe('rouge');
  });

  it.each([
    [M1, ['numero_chantier:Réf.:gauche', 'date_intervention:Date:centre', 'montant_total:Total facture:droite']],
    [M2, ['code_tarif:Code barème:gauche', 'designation:Prestation:gauche', 'cout_revient:Coût:droite']],
    [M3, ['code_article:Code matériel:gauche', 'designation:Tuyau:gauche', 'prix_unitaire:Prix:droite']],
    [M4, ['code_contact:Code fiche:gauche', 'nom_complet:Nom / Raison:gauche', 'statut:Relation:centre']],
    [M5, ['numero_piece:Réf.:gauche', 'date_operation:Date:centre', 'montant_entree:Entrée caisse:droite']],
  ])('narrow columns of %#', (module, attendu) => {
    expect(colonnesEtroites(module).map((c) => `${c.champ.cle}:${c.entete}:${c.alignement}`)).toEqual(attendu);
  });
});
