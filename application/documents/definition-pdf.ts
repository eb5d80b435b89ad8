// A DocumentRequest as the PDF builder's document definition: page, band, header, rules,
// title, table, signature block and footer. Plain data, built without the builder itself.
import { MARGES_PDF, type AlignementH, type CellStyle, type Densite } from './disposition-tableau';
import { BLEU, FORMAT_COURT, GEOMETRIE, OR, orientationOuPortrait } from './geometrie';
import type { OrganisationSettings } from './parametres-organisation';
import type { DocumentRequest, SectionDocument } from './requete';

export type NoeudPdf = Record<string, unknown>;

export const COULEURS_PDF = {
  texte: '#111318',
  secondaire: '#334155',
  ville: '#475569',
  pied: '#5A6070',
  discret: '#64748B',
  ligneExterieure: '#64748B',
  ligneInterieure: '#94A3B8',
  teinteLigne: '#F8FAFC',
  teinteTotaux: '#E4E7EC',
} as const;

// Kept here rather than imported with the settings module, so that a worker building PDFs
// does not pull in the store.
function visuelAffiche(s: OrganisationSettings, membre: 'logoDataUrl' | 'signatureDataUrl' | 'cachetDataUrl'): boolean {
  const drapeau = { logoDataUrl: s.afficherLogo, signatureDataUrl: s.apposerSignature, cachetDataUrl: s.apposerCachet };
  return drapeau[membre] && Boolean(s[membre]);
}

const TYPES_IMAGE = /^data:image\/(png|jpe?g);base64,/i;

/** PNG and JPEG are embedded as they are; anything else fails the build with this text. */
function imageIntegrable(dataUrl: string): string {
  if (!TYPES_IMAGE.test(dataUrl)) throw new Error('image non prise en charge dans le PDF (PNG ou JPEG attendu)');
  return dataUrl;
}

export function tailleTexteTableau(nbColonnes: number, paysage: boolean): number {
  const c = Math.max(1, nbColonnes);
  if (paysage) return c >= 8 ? 8 : 8.5;
  return c >= 6 ? 8.2 : 9;
}

export function margesCellulePdf(densite: Densite, paysage: boolean): { horizontal: number; vertical: number } {
  const { horizontal, vertical } = MARGES_PDF[densite];
  return { horizontal: paysage ? horizontal : Math.max(3.5, horizontal - 0.5), vertical };
}

/** Extra space above and below a cell's text that places it vertically. */
export function margeVerticale(style: Partial<CellStyle> | undefined): [number, number] {
  const pas = style?.pad === 'confort' ? 4 : style?.pad === 'compact' ? 1.5 : 2.5;
  if (style?.v === 'top') return [0, 2 * pas];
  if (style?.v === 'bottom') return [2 * pas, 0];
  return style?.pad === 'confort' ? [4, 4] : [0, 0];
}

function alignement(style: Partial<CellStyle> | undefined, colonne: AlignementH | undefined): AlignementH {
  return style?.h ?? colonne ?? 'left';
}

function cellule(texte: string, style: Partial<CellStyle> | undefined, colonne: AlignementH | undefined): NoeudPdf {
  const [dessus, dessous] = margeVerticale(style);
  const noeud: NoeudPdf = { text: texte, alignment: alignement(style, colonne) };
  if (dessus !== 0 || dessous !== 0) noeud.margin = [0, dessus, 0, dessous];
  return noeud;
}

function tableau(requete: DocumentRequest, paysage: boolean): NoeudPdf {
  const nb = requete.entetes.length;
  const alignements = requete.alignements ?? [];
  const entete = requete.entetes.map((texte, c) => ({
    ...cellule(texte, requete.alignementsEntetes?.[c], alignements[c]),
    bold: true,
    color: '#FFFFFF',
    fillColor: BLEU,
  }));
  const corps = requete.lignes.map((ligne, r) =>
    requete.entetes.map((_, c) => {
      const noeud = cellule(ligne[c] ?? '', requete.alignementsCellules?.[r]?.[c], alignements[c]);
      if (r % 2 === 1) noeud.fillColor = COULEURS_PDF.teinteLigne;
      return noeud;
    }),
  );
  const lignes: NoeudPdf[][] = [entete, ...corps];
  if (requete.ligneTotaux) {
    lignes.push(
      requete.entetes.map((_, c) => ({
        text: requete.ligneTotaux?.[c] ?? '',
        bold: true,
        fillColor: COULEURS_PDF.teinteTotaux,
        alignment: alignements[c] ?? 'left',
      })),
    );
  }
  const largeurs =
    requete.largeursColonnes && requete.largeursColonnes.length === nb
      ? requete.largeursColonnes.map((p) => `${p}%`)
      : requete.entetes.map(() => '*');
  const marges = margesCellulePdf(requete.densiteTableau ?? 'normal', paysage);
  const nbLignes = lignes.length;
  return {
    table: { headerRows: 1, dontBreakRows: true, widths: largeurs, body: lignes },
    fontSize: tailleTexteTableau(nb, paysage),
    layout: {
      hLineWidth: (i: number) => (i === 0 || i === 1 || i === nbLignes ? 0.9 : 0.65),
      hLineColor: (i: number) =>
        i === 0 || i === nbLignes ? COULEURS_PDF.ligneExterieure : COULEURS_PDF.ligneInterieure,
      vLineWidth: (i: number) => (i === 0 || i === nb ? 0.9 : 0.65),
      vLineColor: (i: number) => (i === 0 || i === nb ? COULEURS_PDF.ligneExterieure : COULEURS_PDF.ligneInterieure),
      paddingLeft: () => marges.horizontal,
      paddingRight: () => marges.horizontal,
      paddingTop: () => marges.vertical,
      paddingBottom: () => marges.vertical,
    },
  };
}

function section(requete: DocumentRequest, s: SectionDocument, paysage: boolean, largeur: number): NoeudPdf[] {
  const noeuds: NoeudPdf[] = [
    { text: s.titre, fontSize: 11.5, bold: true, color: BLEU, margin: [0, 14, 0, 6], headlineLevel: 1 },
  ];
  if (s.svg) noeuds.push({ svg: s.svg, width: largeur, margin: [0, 0, 0, 8] });
  const partie: DocumentRequest = {
    ...requete,
    entetes: s.entetes,
    lignes: s.lignes,
    ligneTotaux: s.ligneTotaux,
    alignements: s.alignements,
    alignementsEntetes: undefined,
    alignementsCellules: undefined,
    largeursColonnes: undefined,
  };
  noeuds.push(tableau(partie, paysage));
  // Title and chart stay on the page of the table they introduce.
  return [{ stack: noeuds, unbreakable: s.lignes.length <= 14 }];
}

function blocSignature(requete: DocumentRequest): NoeudPdf {
  const s = requete.structure;
  const pile: NoeudPdf[] = [
    {
      text: `Fait à ${s.villeSignature || '________'}, le ${requete.dateDocument}`,
      fontSize: 8.5,
      color: COULEURS_PDF.ville,
      margin: [0, 0, 0, 5],
    },
    { text: s.signataireFonction || 'Le Responsable', fontSize: 10, bold: true, margin: [0, 0, 0, 8] },
  ];
  const images: NoeudPdf[] = [];
  if (visuelAffiche(s, 'signatureDataUrl')) {
    images.push({
      image: imageIntegrable(s.signatureDataUrl as string),
      fit: [105, 64],
      width: 105,
      alignment: 'center',
    });
  }
  if (visuelAffiche(s, 'cachetDataUrl')) {
    images.push({ image: imageIntegrable(s.cachetDataUrl as string), fit: [72, 72], width: 72, alignment: 'center' });
  }
  if (images.length > 0) {
    pile.push({
      columns: [{ width: '*', text: '' }, ...images, { width: '*', text: '' }],
      columnGap: 8,
      margin: [0, 2, 0, 6],
    });
    pile.push({
      text: 'Signature importée',
      fontSize: 7,
      italics: true,
      color: COULEURS_PDF.discret,
      margin: [0, 0, 0, 4],
    });
  } else {
    pile.push({ text: 'Signature et cachet', fontSize: 8, color: COULEURS_PDF.pied, margin: [0, 18, 0, 32] });
  }
  const signataire = [s.signataireTitre, s.signataireNom].filter((t) => t && t.trim() !== '').join(' ');
  if (signataire !== '') pile.push({ text: signataire, fontSize: 10, bold: true, color: BLEU });
  return {
    unbreakable: true,
    margin: [0, 22, 0, 0],
    columns: [
      { width: '*', text: '' },
      { width: 240, stack: pile, alignment: 'center' },
    ],
  };
}

export function definitionPdf(requete: DocumentRequest): NoeudPdf {
  const orientation = orientationOuPortrait(requete.orientation);
  const geometrie = GEOMETRIE[orientation];
  const paysage = orientation === 'landscape';
  const largeur = geometrie.largeurUtilePt;
  const bleu = Math.round(largeur * 0.74);
  const s = requete.structure;

  const gauche = [s.nomOrganisme, ...s.niveaux].filter((t) => t && t.trim() !== '');
  const droite = [
    s.mentionsDroite,
    requete.reference ? `Réf. : ${requete.reference}` : '',
    `Date : ${requete.dateDocument}`,
  ].filter((t) => t && t.trim() !== '');
  const logo = visuelAffiche(s, 'logoDataUrl')
    ? { width: 108, image: imageIntegrable(s.logoDataUrl as string), fit: [96, 54], alignment: 'center' }
    : { width: 108, text: '' };

  const contenu: NoeudPdf[] = [
    {
      canvas: [
        { type: 'rect', x: 0, y: 0, w: bleu, h: 5, color: BLEU },
        { type: 'rect', x: bleu, y: 0, w: largeur - bleu, h: 5, color: OR },
      ],
      margin: [0, 0, 0, 10],
    },
    {
      columns: [
        { width: '*', text: gauche.join('\n'), fontSize: 9.5, bold: true, color: BLEU, alignment: 'left' },
        logo,
        { width: '*', text: droite.join('\n'), fontSize: 8.5, color: COULEURS_PDF.secondaire, alignment: 'right' },
      ],
      columnGap: 10,
      margin: [0, 0, 0, 10],
    },
    {
      canvas: [
        { type: 'line', x1: 0, y1: 0.75, x2: largeur, y2: 0.75, lineWidth: 1.5, lineColor: BLEU },
        { type: 'line', x1: 0, y1: 4.9, x2: largeur, y2: 4.9, lineWidth: 0.8, lineColor: OR },
      ],
      margin: [0, 0, 0, 14],
    },
    {
      text: requete.titre.toLocaleUpperCase('fr-FR'),
      fontSize: 13.5,
      bold: true,
      color: COULEURS_PDF.texte,
      alignment: 'center',
      margin: [0, 0, 0, 12],
    },
  ];
  if (requete.entetes.length > 0) contenu.push(tableau(requete, paysage));
  for (const partie of requete.sections ?? []) contenu.push(...section(requete, partie, paysage, largeur));
  if (requete.signable) contenu.push(blocSignature(requete));

  const format = FORMAT_COURT[orientation];
  return {
    pageSize: 'A4',
    pageOrientation: orientation,
    pageMargins: [geometrie.margePt, geometrie.margePt, geometrie.margePt, geometrie.margeBasPt],
    info: { title: requete.titre, creator: s.nomOrganisme },
    defaultStyle: { font: 'Roboto', fontSize: geometrie.taillePolicePt, color: COULEURS_PDF.texte },
    footer: (page: number, total: number) => ({
      margin: [geometrie.margePt, 8, geometrie.margePt, 16],
      fontSize: 7.5,
      color: COULEURS_PDF.pied,
      columns: [
        { width: '*', text: '' },
        { width: '*', text: `${format} · Page ${page} sur ${total}`, alignment: 'right' },
      ],
    }),
    content: contenu,
  };
}
