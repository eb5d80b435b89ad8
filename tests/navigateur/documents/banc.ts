// Measures exposed to the documents benchmark (bench/documents): run in the page, timed there.
import { requeteEtat } from '../../../application/documents/assemblage';
import { base64Octets, importerCsv, texteCsv } from '../../../application/documents/csv';
import { dispositionParDefaut } from '../../../application/documents/disposition-tableau';
import { pageImpression } from '../../../application/documents/page-impression';
import { PARAMETRES_DEFAUT } from '../../../application/documents/parametres-organisation';
import { createElement } from 'react';
import { createRoot } from 'react-dom/client';
import { chargerConstructeur, construirePdf, construirePdfHorsPage } from '../../../application/documents/pdf';
import { VisualiseurDocument } from '../../../application/documents/VisualiseurDocument';
import { definitionPdf } from '../../../application/documents/definition-pdf';
import { MODULES } from '../../../application/engine/definitions/modules';
import type { Fiche } from '../../../application/engine/definitions/types';
import { ecrivainLocal } from '../../../application/engine/ecran-module/ecrivain';

const module = MODULES[0];

function fiches(n: number): Fiche[] {
  const exemples = module.exemples ?? [];
  return Array.from({ length: n }, (_, i) => ({
    ...exemples[i % exemples.length],
    numero_chantier: `CH-${i}`,
    id: `banc-${i}`,
    op_uuid: `op-${i}`,
    cree_le: '2026-11-26T08:00:00.000Z',
    modifie_le: '2026-11-26T08:00:00.000Z',
    version_enregistrement: 1,
    est_exemple: false,
    est_formation: false,
  }));
}

const requete = (n: number) =>
  requeteEtat(
    { module, structure: PARAMETRES_DEFAUT, orientation: 'landscape' },
    fiches(n),
    `État — ${module.nom}`,
    dispositionParDefaut(),
  );

async function chrono(action: () => Promise<unknown>): Promise<number> {
  const debut = performance.now();
  await action();
  return performance.now() - debut;
}

export const banc = {
  /** First build (builder loading included), then the median of warm builds, in ms. */
  async pdf(n: number, tours: number): Promise<{ premier: number; chaud: number; octets: number }> {
    let octets = 0;
    const premier = await chrono(async () => (octets = (await construirePdf(await requete(n))).length));
    const chauds: number[] = [];
    for (let i = 0; i < tours; i += 1) chauds.push(await chrono(async () => construirePdf(await requete(n))));
    chauds.sort((a, b) => a - b);
    return { premier, chaud: chauds[Math.floor(chauds.length / 2)], octets };
  },
  /** The same through the PDF worker, as the screens save (first one with the worker's start). */
  async pdfTravailleur(n: number, tours: number): Promise<{ premier: number; chaud: number }> {
    const r = await requete(n);
    const premier = await chrono(() => construirePdfHorsPage(r));
    const chauds: number[] = [];
    for (let i = 0; i < tours; i += 1) chauds.push(await chrono(() => construirePdfHorsPage(r)));
    chauds.sort((a, b) => a - b);
    return { premier, chaud: chauds[Math.floor(chauds.length / 2)] };
  },
  /** Warm phases on the page: request assembly, document definition, the builder's layout and bytes. */
  async pdfPhases(n: number): Promise<Record<string, number>> {
    const constructeur = await chargerConstructeur();
    let r: Awaited<ReturnType<typeof requete>> | undefined;
    let d: ReturnType<typeof definitionPdf> | undefined;
    const assemblage = await chrono(async () => (r = await requete(n)));
    const definition = await chrono(async () => (d = definitionPdf(r!)));
    const construction = await chrono(() => constructeur.createPdf(d!).getBase64());
    return { assemblage, definition, construction };
  },
  /** From mounting the viewer on a list of n records to the frame after its first page is drawn. */
  async visualiseur(n: number): Promise<number> {
    const hote = document.createElement('div');
    document.body.appendChild(hote);
    const racine = createRoot(hote);
    const demande = {
      module,
      fiches: fiches(n),
      typeDocument: 'liste' as const,
      titre: `État — ${module.nom}`,
      orientation: 'landscape' as const,
      structure: PARAMETRES_DEFAUT,
      disposition: dispositionParDefaut(),
    };
    const duree = await chrono(
      () =>
        new Promise<void>((fini) => {
          const observateur = new MutationObserver(() => {
            if (!document.querySelector('[data-testid="apercu-feuille-a4"] tbody tr')) return;
            observateur.disconnect();
            requestAnimationFrame(() => setTimeout(fini, 0));
          });
          // The viewer is a modal drawn at the end of the page body.
          observateur.observe(document.body, { childList: true, subtree: true });
          racine.render(
            createElement(VisualiseurDocument, { demande, surMessage: () => undefined, surFermer: () => undefined }),
          );
        }),
    );
    racine.unmount();
    hote.remove();
    return duree;
  },
  async csvExport(n: number): Promise<number> {
    const liste = fiches(n);
    return chrono(async () => base64Octets(new TextEncoder().encode(texteCsv(module, liste))));
  },
  /** Through the screen's local writer, as the list tool imports. */
  async csvImport(n: number): Promise<number> {
    const ecrivain = ecrivainLocal('banc', false);
    const texte = texteCsv(module, fiches(n));
    return chrono(() =>
      importerCsv(module, new Blob([texte]), {
        peutEcrire: true,
        enregistrer: (valeurs) => ecrivain.enregistrer(module.table, valeurs),
        enregistrerLot: (liste) => ecrivain.enregistrerLot!(module.table, liste),
      }),
    );
  },
  /** Print page written into a frame until the frame's document has loaded. */
  async impression(n: number): Promise<number> {
    const r = await requete(n);
    return chrono(
      () =>
        new Promise<void>((fini) => {
          const cadre = document.createElement('iframe');
          document.body.appendChild(cadre);
          const doc = cadre.contentDocument as Document;
          doc.open();
          doc.write(pageImpression(r));
          doc.close();
          requestAnimationFrame(() => {
            void doc.body.offsetHeight;
            cadre.remove();
            fini();
          });
        }),
    );
  },
};
