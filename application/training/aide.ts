// The interactive help, generated from the module definitions: a change of definition is a
// change of the help, with no copy of any field list kept here.
import { nomCourtModule } from '../engine/definitions';
import type { ModuleDefinition } from '../engine/definitions';
import { TEXTES_AIDE } from './messages';

/** A run of text, bold or not; a paragraph is a list of runs. */
export interface Segment {
  readonly texte: string;
  readonly gras?: boolean;
}
export type Paragraphe = readonly Segment[];

export const ID_DEMARRAGE = 'demarrage';

export interface SujetAide {
  readonly id: string;
  readonly libelle: string;
  /** Module topics show the module's icon; "Prise en main" has none. */
  readonly icone?: string;
}

export interface CarteAide {
  readonly titre: string;
  readonly texte: Paragraphe;
}

export interface ContenuModuleAide {
  readonly moduleId: string;
  readonly icone: string;
  readonly titre: string;
  readonly objet: Paragraphe;
  readonly etapes: readonly Paragraphe[];
  readonly boutonOuvrir: string;
}

/** "Prise en main" first, then one topic per module, in module order. */
export function sujetsAide(modules: readonly ModuleDefinition[]): readonly SujetAide[] {
  return [
    { id: ID_DEMARRAGE, libelle: TEXTES_AIDE.sujetDemarrage },
    ...modules.map((m) => ({ id: m.id, libelle: nomCourtModule(m), icone: m.icone })),
  ];
}

export function cartesDemarrage(): readonly CarteAide[] {
  return [
    { titre: TEXTES_AIDE.carteHorsLigneTitre, texte: [{ texte: TEXTES_AIDE.carteHorsLigneTexte }] },
    {
      titre: TEXTES_AIDE.carteSauvegardesTitre,
      texte: [
        { texte: TEXTES_AIDE.carteSauvegardesAvant },
        { texte: TEXTES_AIDE.parametres, gras: true },
        { texte: TEXTES_AIDE.carteSauvegardesApres },
      ],
    },
  ];
}

/** The required fields' labels in field order; without any, the first four fields' labels. */
export function champsAideModule(module: ModuleDefinition): readonly string[] {
  const obligatoires = module.champs.filter((c) => c.obligatoire === true);
  return (obligatoires.length > 0 ? obligatoires : module.champs.slice(0, 4)).map((c) => c.libelle);
}

export function contenuSujetModule(module: ModuleDefinition): ContenuModuleAide {
  const document = module.documents[0]?.nom ?? TEXTES_AIDE.documentDefaut;
  const t = TEXTES_AIDE;
  return {
    moduleId: module.id,
    icone: module.icone,
    titre: t.titreModule(module.nom),
    objet: [
      { texte: t.objetGere },
      { texte: module.objetCentral, gras: true },
      { texte: t.documentAssocie },
      { texte: document, gras: true },
      { texte: '.' },
    ],
    etapes: [
      [{ texte: t.etape1Avant }, { texte: t.etape1Gras, gras: true }, { texte: t.etape1Apres }],
      [{ texte: `${t.etape2Avant} ` }, { texte: champsAideModule(module).join(', '), gras: true }, { texte: '.' }],
      [
        { texte: t.etape3Avant },
        { texte: t.etape3Ouvrir, gras: true },
        { texte: t.etape3Milieu },
        { texte: t.etape3Apercu, gras: true },
        { texte: ', ' },
        { texte: t.etape3Imprimer, gras: true },
        { texte: ' ou ' },
        { texte: t.etape3Pdf, gras: true },
        { texte: '.' },
      ],
      [
        { texte: t.etape4Avant },
        { texte: t.etape4Vierge, gras: true },
        { texte: t.etape4Milieu },
        { texte: t.etape4Csv, gras: true },
        { texte: t.etape4Apres },
      ],
    ],
    boutonOuvrir: t.ouvrirModule(module.nom),
  };
}

/** The plain text of a paragraph, as a reader sees it. */
export function texteParagraphe(paragraphe: Paragraphe): string {
  return paragraphe.map((s) => s.texte).join('');
}
