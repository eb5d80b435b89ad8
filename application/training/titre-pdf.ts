// The certificate and the diploma as a PDF document definition: plain data that the documents'
// PDF builder renders. Nothing here loads the builder, so the course stays light.
import { PRODUIT } from '../engine/definitions';
import type { ProductDefinition } from '../engine/definitions';
import { EDITEUR, type Editeur } from './editeur';
import { TEXTES_TITRE } from './messages';
import type { DemandeTitre } from './parcours';

export const COULEURS_TITRE = {
  marine: '#1D3F91',
  or: '#E8A808',
  texte: '#111318',
  attenue: '#5A6070',
  ardoise: '#475569',
  ardoiseFonce: '#334155',
  fondLibelle: '#F8FAFC',
  filet: '#94A3B8',
} as const;

/** Width between the margins of an A4 portrait page (595.28 − 36 − 36, rounded down). */
const LARGEUR_UTILE = 523;

/** A pdfmake document definition; only plain data besides the table layout's small functions. */
export interface DefinitionDocumentPdf {
  readonly pageSize: 'A4';
  readonly pageOrientation: 'portrait';
  readonly pageMargins: readonly [number, number, number, number];
  readonly info: { readonly title: string; readonly author: string; readonly subject: string };
  readonly defaultStyle: { readonly font: 'Roboto'; readonly fontSize: number; readonly color: string };
  readonly images: Readonly<Record<string, string>>;
  readonly content: readonly unknown[];
  readonly footer: unknown;
}

/** What the saving needs: the definition to render, then the file's name, type and opening. */
export interface TitrePdfPrepare {
  readonly definition: DefinitionDocumentPdf;
  readonly nomFichier: string;
  readonly typeMime: 'application/pdf';
  /** Titles are saved, not opened after. */
  readonly ouvrirApres: false;
}

export function preparerTitrePdf(demande: DemandeTitre): TitrePdfPrepare {
  return {
    definition: definitionTitrePdf(demande),
    nomFichier: nomFichierTitre(demande),
    typeMime: 'application/pdf',
    ouvrirApres: false,
  };
}

export function nomFichierTitre(demande: DemandeTitre): string {
  return demande.nature === 'certificat'
    ? TEXTES_TITRE.fichierCertificat(demande.reference)
    : TEXTES_TITRE.fichierDiplome(demande.reference);
}

/** The statement printed under the learner's name. */
export function declarationPdf(demande: DemandeTitre, produit: ProductDefinition = PRODUIT): string {
  return demande.nature === 'certificat'
    ? TEXTES_TITRE.declarationPdfCertificat(demande.apprenant, demande.nomModule, produit.nom, demande.note)
    : TEXTES_TITRE.declarationPdfDiplome(demande.apprenant, produit.nom, produit.version);
}

/** The rows of the facts table: label, then value. */
export function lignesTableauTitre(
  demande: DemandeTitre,
  produit: ProductDefinition = PRODUIT,
): ReadonlyArray<readonly [string, string]> {
  return [
    [TEXTES_TITRE.libelleApplication, TEXTES_TITRE.valeurApplication(produit.nom, produit.version)],
    demande.nature === 'certificat'
      ? [TEXTES_TITRE.libelleModule, TEXTES_TITRE.valeurModule(demande.nomModule, demande.note)]
      : [TEXTES_TITRE.libelleParcours, TEXTES_TITRE.valeurParcours],
    [TEXTES_TITRE.libelleDates, TEXTES_TITRE.valeurDates(demande.dateReussite, demande.dateDelivrance)],
  ];
}

const vide = { text: '' };

export function definitionTitrePdf(
  demande: DemandeTitre,
  produit: ProductDefinition = PRODUIT,
  editeur: Editeur = EDITEUR,
): DefinitionDocumentPdf {
  const c = COULEURS_TITRE;
  const intitule = demande.nature === 'certificat' ? TEXTES_TITRE.intituleCertificat : TEXTES_TITRE.intituleDiplome;

  const bande = {
    canvas: [
      { type: 'rect', x: 0, y: 0, w: 390, h: 8, color: c.marine },
      { type: 'rect', x: 390, y: 0, w: 133, h: 8, color: c.or },
    ],
    margin: [0, 0, 0, 16],
  };

  const entete = {
    columns: [
      {
        width: '*',
        stack: [
          { text: editeur.marque, bold: true, fontSize: 16, color: c.marine },
          { text: editeur.slogan, italics: true, fontSize: 8.5, color: c.ardoise },
          {
            text: TEXTES_TITRE.whatsapp(editeur.numeroSupport),
            fontSize: 8.5,
            color: c.ardoiseFonce,
            margin: [0, 3, 0, 0],
          },
        ],
      },
      { width: 130, stack: [{ image: 'logo', fit: [120, 60], alignment: 'center' }] },
      {
        width: '*',
        alignment: 'right',
        stack: [
          { text: TEXTES_TITRE.reference(demande.reference), bold: true, fontSize: 9 },
          { text: TEXTES_TITRE.reussite(demande.dateReussite), fontSize: 8.5, color: c.ardoiseFonce },
          { text: TEXTES_TITRE.delivre(demande.dateDelivrance), fontSize: 8.5, color: c.ardoiseFonce },
        ],
      },
    ],
    margin: [0, 0, 0, 14],
  };

  const filets = {
    canvas: [
      { type: 'line', x1: 0, y1: 0, x2: LARGEUR_UTILE, y2: 0, lineWidth: 1.8, lineColor: c.marine },
      { type: 'line', x1: 0, y1: 3, x2: LARGEUR_UTILE, y2: 3, lineWidth: 0.9, lineColor: c.or },
    ],
    margin: [0, 0, 0, 26],
  };

  const tableau = {
    table: {
      widths: ['*', '*'],
      body: lignesTableauTitre(demande, produit).map(([libelle, valeur]) => [
        { text: libelle, bold: true, fillColor: c.fondLibelle },
        { text: valeur },
      ]),
    },
    layout: {
      hLineWidth: () => 0.75,
      vLineWidth: () => 0.75,
      hLineColor: () => c.filet,
      vLineColor: () => c.filet,
      paddingLeft: () => 8,
      paddingRight: () => 8,
      paddingTop: () => 6,
      paddingBottom: () => 6,
    },
    margin: [24, 0, 24, 28],
  };

  const signature = {
    unbreakable: true,
    columns: [
      { width: '*', ...vide },
      {
        width: 270,
        alignment: 'center',
        stack: [
          {
            text: TEXTES_TITRE.faitA(demande.dateDelivrance),
            fontSize: 9,
            color: c.ardoise,
            margin: [0, 0, 0, 4],
          },
          { text: TEXTES_TITRE.pour, bold: true, fontSize: 8.5, color: c.marine },
          { text: TEXTES_TITRE.leManager, bold: true, fontSize: 12, margin: [0, 2, 0, 8] },
          {
            columns: [
              { width: '*', ...vide },
              { width: 'auto', image: 'signature', fit: [118, 76] },
              { width: 'auto', image: 'cachet', fit: [94, 94] },
              { width: '*', ...vide },
            ],
            columnGap: 10,
            margin: [0, 0, 0, 8],
          },
          { canvas: [{ type: 'line', x1: 20, y1: 0, x2: 250, y2: 0, lineWidth: 1.2, lineColor: c.or }] },
          { text: editeur.nomManager, bold: true, fontSize: 11.5, color: c.marine },
        ],
      },
    ],
  };

  return {
    pageSize: 'A4',
    pageOrientation: 'portrait',
    pageMargins: [36, 32, 36, 40],
    info: { title: intitule, author: editeur.marque, subject: `${demande.apprenant} — ${demande.reference}` },
    defaultStyle: { font: 'Roboto', fontSize: 10, color: c.texte },
    images: { logo: editeur.visuels.logo, signature: editeur.visuels.signature, cachet: editeur.visuels.cachet },
    content: [
      bande,
      entete,
      filets,
      { text: intitule, alignment: 'center', bold: true, fontSize: 17, color: c.marine, margin: [0, 0, 0, 14] },
      { text: TEXTES_TITRE.decerneA, alignment: 'center', fontSize: 11, color: c.attenue, margin: [0, 0, 0, 6] },
      { text: demande.apprenant, alignment: 'center', bold: true, fontSize: 20, margin: [0, 0, 0, 18] },
      {
        text: declarationPdf(demande, produit),
        alignment: 'center',
        fontSize: 11.5,
        lineHeight: 1.5,
        margin: [24, 0, 24, 24],
      },
      tableau,
      signature,
    ],
    footer: {
      columns: [
        { text: TEXTES_TITRE.piedGauche(editeur.slogan, editeur.numeroSupport), alignment: 'left' },
        { text: TEXTES_TITRE.piedDroit(demande.reference), alignment: 'right' },
      ],
      fontSize: 7.5,
      color: c.attenue,
      margin: [36, 8, 36, 14],
    },
  };
}
