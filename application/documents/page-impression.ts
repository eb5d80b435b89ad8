// The self-contained print page of a DocumentRequest: one HTML document the web engine prints.
import { MARGES_ECRAN, type AlignementH, type CellStyle } from './disposition-tableau';
import { BLEU, FORMAT_COURT, GEOMETRIE, OR, orientationOuPortrait } from './geometrie';
import type { DocumentRequest, SectionDocument } from './requete';

const ECHAPPEMENTS: Record<string, string> = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' };

export function echapperHtml(texte: string): string {
  return texte.replace(/[&<>"]/g, (c) => ECHAPPEMENTS[c]);
}

function visuel(dataUrl: string | undefined, drapeau: boolean): string | undefined {
  return drapeau && dataUrl ? dataUrl : undefined;
}

function styleCellule(
  style: Partial<CellStyle> | undefined,
  colonne: AlignementH | undefined,
  densite: string,
): string {
  const pad = MARGES_ECRAN[style?.pad ?? (densite as CellStyle['pad'])] ?? MARGES_ECRAN.normal;
  return `text-align:${style?.h ?? colonne ?? 'left'};vertical-align:${style?.v ?? 'middle'};padding:${pad}`;
}

// The chart is our own SVG text (escaped when drawn): it goes in as it is.
function sectionHtml(s: SectionDocument, densite: string): string {
  const e = echapperHtml;
  const al = s.alignements ?? [];
  const cellules = (ligne: string[], balise: 'th' | 'td') =>
    s.entetes
      .map((_, c) => `<${balise} style="${styleCellule(undefined, al[c], densite)}">${e(ligne[c] ?? '')}</${balise}>`)
      .join('');
  const totaux = s.ligneTotaux ? `<tr class="totaux">${cellules(s.ligneTotaux, 'td')}</tr>` : '';
  return `<section class="section"><h2>${e(s.titre)}</h2>${s.svg ? `<div class="graphique">${s.svg}</div>` : ''}<table><thead><tr>${cellules(s.entetes, 'th')}</tr></thead><tbody>${s.lignes.map((l) => `<tr>${cellules(l, 'td')}</tr>`).join('')}${totaux}</tbody></table></section>`;
}

export function pageImpression(requete: DocumentRequest): string {
  const orientation = orientationOuPortrait(requete.orientation);
  const paysage = orientation === 'landscape';
  const s = requete.structure;
  const densite = requete.densiteTableau ?? 'normal';
  const alignements = requete.alignements ?? [];
  const e = echapperHtml;

  const logo = visuel(s.logoDataUrl, s.afficherLogo);
  const droite = [
    s.mentionsDroite,
    requete.reference ? `Réf. : ${requete.reference}` : '',
    `Date : ${requete.dateDocument}`,
  ]
    .filter((t) => t && t.trim() !== '')
    .map(e)
    .join('<br>');

  const entetes = requete.entetes
    .map((t, c) => `<th style="${styleCellule(requete.alignementsEntetes?.[c], alignements[c], densite)}">${e(t)}</th>`)
    .join('');
  const largeurs =
    requete.largeursColonnes && requete.largeursColonnes.length === requete.entetes.length
      ? `<colgroup>${requete.largeursColonnes.map((l) => `<col style="width:${l}%">`).join('')}</colgroup>`
      : '';
  const corps = requete.lignes
    .map(
      (ligne, r) =>
        `<tr>${requete.entetes
          .map(
            (_, c) =>
              `<td style="${styleCellule(requete.alignementsCellules?.[r]?.[c], alignements[c], densite)}">${e(ligne[c] ?? '')}</td>`,
          )
          .join('')}</tr>`,
    )
    .join('');
  const totaux = requete.ligneTotaux
    ? `<tr class="totaux">${requete.entetes
        .map(
          (_, c) =>
            `<td style="text-align:${alignements[c] ?? 'left'};vertical-align:middle;padding:${MARGES_ECRAN[densite]}">${e(requete.ligneTotaux?.[c] ?? '')}</td>`,
        )
        .join('')}</tr>`
    : '';

  let signature = '';
  if (requete.signable) {
    const image = visuel(s.signatureDataUrl, s.apposerSignature);
    const cachet = visuel(s.cachetDataUrl, s.apposerCachet);
    const signataire = [s.signataireTitre, s.signataireNom].filter((t) => t && t.trim() !== '').join(' ');
    signature = `<div class="signature"><div>Fait à ${e(s.villeSignature || '________')}, le ${e(requete.dateDocument)}</div><div class="fonction">${e(s.signataireFonction || 'Le Responsable')}</div>${
      image || cachet
        ? `<div class="visuels">${image ? `<img class="image-signature" src="${e(image)}" alt="Signature">` : ''}${cachet ? `<img class="image-cachet" src="${e(cachet)}" alt="Cachet">` : ''}</div><div class="importee">Signature importée</div>`
        : '<div class="vide">Signature et cachet</div>'
    }${signataire ? `<div class="signataire">${e(signataire)}</div>` : ''}</div>`;
  }

  return `<!doctype html>
<html lang="fr"><head><meta charset="UTF-8"><title>${e(requete.titre)}</title><style>
@page{size:A4 ${orientation};margin:${GEOMETRIE[orientation].margeCssMm}mm}
*{box-sizing:border-box}
html,body{margin:0;background:#fff;color:#111318;font-family:Inter,Arial,sans-serif;-webkit-print-color-adjust:exact;print-color-adjust:exact}
.bande{display:flex;height:5px;margin-bottom:10px}.bande .b{width:74%;background:${BLEU}}.bande .o{flex:1;background:${OR}}
.entete{display:grid;grid-template-columns:1fr auto 1fr;gap:14px;align-items:center;border-bottom:2px solid ${BLEU};padding-bottom:12px;margin-bottom:16px}
.nom{font-weight:800;color:${BLEU};font-size:15px}.logo{max-height:54px;max-width:110px}
.mentions{text-align:right;font-size:11.5px;color:#334155;white-space:pre-line}
h1{text-align:center;font-size:16px;text-transform:uppercase;margin:0 0 14px}
table{width:100%;border-collapse:collapse;border:1pt solid #64748B;font-size:${paysage ? 11 : 12}px}
thead{display:table-header-group}tr{break-inside:avoid;page-break-inside:avoid}
th{background:${BLEU};color:#fff;border:0.75pt solid #93A8D8}
td{border:0.75pt solid #94A3B8;overflow-wrap:break-word}
tbody tr:nth-child(even) td{background:#F8FAFC}
tbody tr.totaux td{background:#E4E7EC;font-weight:bold}
.signature{margin:24px 0 0 auto;width:270px;text-align:center;font-size:12px;break-inside:avoid;page-break-inside:avoid}
.fonction{font-weight:bold;margin-top:4px}.visuels{display:flex;justify-content:center;align-items:center;gap:12px}
.image-signature{max-height:66px;max-width:130px}.image-cachet{max-height:76px;max-width:76px}
.importee{font-size:10px;color:#64748B;font-style:italic}.vide{font-size:11px;color:#64748B;margin:26px 0 34px}
.signataire{font-weight:800;color:${BLEU};margin-top:6px}
.section{margin-top:14px}.section h2{font-size:14px;color:${BLEU};margin:0 0 6px;break-after:avoid}
.graphique svg{width:100%;height:auto}
.pied{display:flex;justify-content:space-between;margin-top:20px;border-top:1px solid #CBD5E1;font-size:10.5px;color:#5A6070}
</style></head><body>
<div class="bande"><div class="b"></div><div class="o"></div></div>
<div class="entete"><div class="nom">${e(s.nomOrganisme)}</div><div>${logo ? `<img class="logo" src="${e(logo)}" alt="Logo">` : ''}</div><div class="mentions">${droite}</div></div>
<h1>${e(requete.titre)}</h1>
${requete.entetes.length > 0 ? `<table>${largeurs}<thead><tr>${entetes}</tr></thead><tbody>${corps}${totaux}</tbody></table>` : ''}
${(requete.sections ?? []).map((partie) => sectionHtml(partie, densite)).join('')}
${signature}
<div class="pied"><span></span><span>${FORMAT_COURT[orientation]} · Page 1 / 1</span></div>
</body></html>`;
}
