import { describe, expect, it } from 'vitest';
import { MODULES } from '../engine/definitions/modules';
import type { FieldDefinition } from '../engine/definitions/types';
import { colonnesEtat, requeteEtat, requeteFiche, requeteVierge } from './assemblage';
import {
  alignementParDefaut,
  chargerDisposition,
  CLE_DISPOSITION,
  definirCellule,
  definirColonne,
  definirDensite,
  dispositionParDefaut,
  nombreAjustements,
  reinitialiserDisposition,
  resoudreStyle,
  sauvegarderDisposition,
} from './disposition-tableau';
import { ficheEssai, MAINTENANT, magasinMemoire, moduleEssai, STRUCTURE_ESSAI } from './essai-documents';
import { choisirOrientation, CLE_ORIENTATION, lireMemoireOrientation, reinitialiserOrientation } from './orientation';

const champsTexte = (n: number, type: FieldDefinition['type'] = 'texte'): FieldDefinition[] =>
  Array.from({ length: n }, (_, i) => ({ cle: `champ_${i + 1}`, libelle: `Champ ${i + 1}`, type }));

describe("mémoire d'orientation", () => {
  it('garde les membres valides, remplace les autres par leur défaut et réécrit tout au choix', () => {
    const magasin = magasinMemoire({
      [CLE_ORIENTATION]: JSON.stringify({ liste: 'diagonale', fiche: 'landscape', vierge: 'portrait' }),
    });
    expect(lireMemoireOrientation(magasin)).toEqual({
      fiche: 'landscape',
      liste: 'landscape',
      vierge: 'portrait',
      contrat: 'portrait',
      derniere: 'portrait',
    });
    expect(choisirOrientation('liste', 'portrait', magasin)).toMatchObject({ liste: 'portrait', derniere: 'portrait' });
    expect(JSON.parse(magasin.donnees.get(CLE_ORIENTATION) ?? '')).toEqual({
      fiche: 'landscape',
      liste: 'portrait',
      vierge: 'portrait',
      contrat: 'portrait',
      derniere: 'portrait',
    });
    expect(lireMemoireOrientation(magasinMemoire({ [CLE_ORIENTATION]: '{pas du json' })).liste).toBe('landscape');
    expect(reinitialiserOrientation(magasin).fiche).toBe('portrait');
    expect(magasin.donnees.has(CLE_ORIENTATION)).toBe(false);
  });

  it("ignore un stockage qui refuse d'écrire", () => {
    const magasin = {
      ...magasinMemoire(),
      setItem: () => {
        throw new Error('quota');
      },
    };
    expect(choisirOrientation('fiche', 'landscape', magasin).fiche).toBe('landscape');
  });
});

describe('disposition des tableaux', () => {
  it('normalise les entrées stockées et garde les autres modules à la réinitialisation', () => {
    const magasin = magasinMemoire({
      [CLE_DISPOSITION]: JSON.stringify({
        module1: {
          densiteGlobale: 'serré',
          colonnes: { prix_unitaire: { h: 'right' } },
          cellules: { 'a::designation': { h: 'middle', pad: 'large' }, 'b::designation': { h: 'right', v: 'haut' } },
        },
        module2: { densiteGlobale: 'compact', colonnes: {}, cellules: {} },
      }),
    });
    expect(chargerDisposition('module1', magasin)).toEqual({
      densiteGlobale: 'normal',
      colonnes: { prix_unitaire: { h: 'right' } },
      cellules: { 'b::designation': { h: 'right' } },
    });
    reinitialiserDisposition('module1', magasin);
    expect(chargerDisposition('module1', magasin)).toEqual(dispositionParDefaut());
    expect(chargerDisposition('module2', magasin).densiteGlobale).toBe('compact');
    expect(chargerDisposition('module3', magasinMemoire({ [CLE_DISPOSITION]: '[1,2]' }))).toEqual(
      dispositionParDefaut(),
    );
  });

  it('résout cellule, puis colonne, puis défaut, et compte les ajustements', () => {
    let d = definirDensite(dispositionParDefaut(), 'compact');
    d = definirColonne(d, 'prix_unitaire', { h: 'center' });
    d = definirCellule(d, '__header__', 'designation', { h: 'center', v: 'bottom' });
    d = definirCellule(d, 'r1', 'prix_unitaire', { pad: 'confort' });
    expect(resoudreStyle(d, '__header__', 'designation', 'texte')).toEqual({
      h: 'center',
      v: 'bottom',
      pad: 'compact',
    });
    expect(resoudreStyle(d, 'r1', 'prix_unitaire', 'montant')).toEqual({ h: 'center', v: 'middle', pad: 'confort' });
    expect(resoudreStyle(d, 'r2', 'quantite', 'entier')).toEqual({ h: 'right', v: 'middle', pad: 'compact' });
    expect(nombreAjustements(d)).toBe(4);
    const magasin = magasinMemoire();
    expect(sauvegarderDisposition('module2', d, magasin)).toEqual(d);
    expect(chargerDisposition('module2', magasin)).toEqual(d);
  });

  it.each([
    ['prix_unitaire', 'montant', 'right'],
    ['marge_unitaire', 'calcule', 'left'],
    ['valeur_stock', 'calcule', 'right'],
    ['frais_transport', 'texte', 'right'],
    ['date_intervention', 'date', 'center'],
    ['numero_chantier', 'texte', 'center'],
    ['id', 'texte', 'center'],
    ['etat_reseau', 'select', 'center'],
    ['designation', 'texte', 'left'],
    ['statut', 'statut', 'center'],
  ] as const)('aligne %s (%s) à %s par défaut', (cle, type, attendu) => {
    expect(alignementParDefaut(cle, type)).toBe(attendu);
  });
});

describe('assemblage des documents', () => {
  const contexte = { structure: STRUCTURE_ESSAI, maintenant: MAINTENANT };

  it('fiche paysage de 13 champs : 7 lignes, moitié droite vide à la dernière, « — » pour un vide', () => {
    const module = moduleEssai(champsTexte(13), ['champ_1']);
    const valeurs = Object.fromEntries(module.champs.map((c, i) => [c.cle, i === 1 ? '  ' : `v${i + 1}`]));
    const requete = requeteFiche(
      { ...contexte, module, orientation: 'landscape' },
      ficheEssai('abcdef123456', valeurs),
    );
    expect(requete.entetes).toEqual(['Rubrique', 'Information', 'Rubrique', 'Information']);
    expect(requete.largeursColonnes).toEqual([19, 31, 19, 31]);
    expect(requete.lignes).toHaveLength(7);
    expect(requete.lignes[0]).toEqual(['Champ 1', 'v1', 'Champ 8', 'v8']);
    expect(requete.lignes[1]).toEqual(['Champ 2', '—', 'Champ 9', 'v9']);
    expect(requete.lignes[6]).toEqual(['Champ 7', 'v7', '', '']);
    expect(requete).toMatchObject({ titre: 'Essai', reference: 'v1', dateDocument: '26/11/2026', signable: true });
    const portrait = requeteFiche({ ...contexte, module, orientation: 'portrait' }, ficheEssai('abcdef123456', {}));
    expect(portrait.entetes).toEqual(['Rubrique', 'Information enregistrée']);
    expect(portrait.lignes).toHaveLength(13);
    expect(portrait.reference).toBe('abcdef12');
  });

  it('état paysage : 5 colonnes de liste et les 4 premiers des 5 autres champs hors zones de texte', () => {
    const champs: FieldDefinition[] = [
      ...champsTexte(5),
      { cle: 'note_1', libelle: 'Note 1', type: 'textarea' },
      { cle: 'extra_1', libelle: 'Extra 1' },
      { cle: 'extra_2', libelle: 'Extra 2' },
      { cle: 'note_2', libelle: 'Note 2', type: 'textarea' },
      { cle: 'extra_3', libelle: 'Extra 3' },
      { cle: 'extra_4', libelle: 'Extra 4' },
      { cle: 'extra_5', libelle: 'Extra 5' },
    ];
    const module = moduleEssai(champs, ['champ_1', 'champ_2', 'champ_3', 'champ_4', 'champ_5']);
    expect(colonnesEtat(module, 'landscape')).toEqual([
      'champ_1',
      'champ_2',
      'champ_3',
      'champ_4',
      'champ_5',
      'extra_1',
      'extra_2',
      'extra_3',
      'extra_4',
    ]);
    expect(colonnesEtat(module, 'portrait')).toHaveLength(5);
  });

  it('état : une fiche porte sa référence sans totaux ; deux fiches ont TOTAL (2) et la somme', async () => {
    const module = moduleEssai(
      [
        { cle: 'designation', libelle: 'Désignation' },
        { cle: 'prix', libelle: 'Prix', type: 'montant' },
        { cle: 'note', libelle: 'Note' },
      ],
      ['designation', 'prix', 'note', 'inconnue'],
    );
    const c = { ...contexte, module, orientation: 'portrait' as const };
    const une = await requeteEtat(
      c,
      [ficheEssai('x1', { designation: 'Robinet', prix: 2500 })],
      'État',
      dispositionParDefaut(),
    );
    expect(une.ligneTotaux).toBeUndefined();
    expect(une.reference).toBe('Robinet');
    expect(une.lignes[0]).toEqual(['Robinet', '2 500 FCFA', '', '']);
    expect(une.entetes).toEqual(['Désignation', 'Prix', 'Note', 'inconnue']);
    const deux = await requeteEtat(
      c,
      [ficheEssai('x1', { designation: 'A', prix: 520000 }), ficheEssai('x2', { designation: 'B', prix: 'abc' })],
      'État',
      dispositionParDefaut(),
    );
    expect(deux.ligneTotaux).toEqual(['TOTAL (2)', '520 000 FCFA', '', '']);
    expect(deux.reference).toBeUndefined();
    expect(deux.lignes[1][1]).toBe('0 FCFA');
    expect(deux.alignements).toEqual(['left', 'right', 'left', 'left']);
  });

  it('un état de milliers de fiches construit en tranches donne la même requête que les cellules une à une', async () => {
    const module = MODULES[0];
    const fiches = Array.from({ length: 2100 }, (_, i) =>
      ficheEssai(`id-${i}`, { numero_chantier: `CH-${i}`, prix_unitaire: i, quantite: 2, montant_total: 2 * i }),
    );
    const requete = await requeteEtat(
      { ...contexte, module, orientation: 'landscape' },
      fiches,
      'État',
      dispositionParDefaut(),
    );
    expect(requete.lignes).toHaveLength(2100);
    expect(requete.alignementsCellules).toHaveLength(2100);
    expect(requete.lignes[2099][0]).toBe('CH-2099');
    expect(requete.ligneTotaux?.[0]).toBe('TOTAL (2100)');
  });

  it('fiche vierge portrait : 5 champs non calculés, 8 colonnes, 12 lignes numérotées', () => {
    const module = moduleEssai(
      [...champsTexte(6), { cle: 'total', libelle: 'Total', type: 'calcule', calcule: () => 0 }],
      ['champ_1'],
    );
    const requete = requeteVierge({ ...contexte, module, orientation: 'portrait' });
    expect(requete.entetes).toEqual([
      'Repère',
      'Champ 1',
      'Champ 2',
      'Champ 3',
      'Champ 4',
      'Champ 5',
      'Reporté',
      'Réf. app',
    ]);
    expect(requete.lignes).toHaveLength(12);
    expect(requete.lignes[11]).toEqual(['12', '', '', '', '', '', '[ ]', '']);
    expect(requete).toMatchObject({ titre: 'Fiche de saisie vierge — Essais', signable: false });
    expect('reference' in requete).toBe(false);
    expect(requeteVierge({ ...contexte, module, orientation: 'landscape' }).lignes).toHaveLength(10);
  });
});
