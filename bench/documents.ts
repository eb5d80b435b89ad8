// Documents in Chromium on the test page: list statement PDF of 500 records in landscape
// (first build with the builder's loading, then warm; on the page and through the worker, the
// worker started by the click beside the worker started as a viewer opens), the viewer's first
// page, CSV export of 2 000 records, import of 2 000 lines through the store, print page of 500
// rows, each printed with the load average. Measures run only when named: pdfPremierPhases (run
// it first) and pdfChargement (the builder's loading in phases, fonts from the base64 font store
// beside the binary font files), and pdfAnticipe (a viewer's document built while it is read:
// the save timed from the click after 0, 400 and 1 000 ms of reading, three rounds).
// Usage: bench/documents [pdf|pdfPremierPhases|pdfChargement|pdfTravailleur|pdfPrepare|pdfAnticipe|pdfPhases|visualiseur|csvExport|csvPhases|csvImport|impression ...] (all by default)
import { loadavg } from 'node:os';
import { ouvrirPageDocuments } from './outils/page-documents';

type Banc = {
  pdf(n: number, tours: number): Promise<{ premier: number; chaud: number; octets: number }>;
  visualiseur(n: number): Promise<number>;
  csvPhases(n: number): Promise<Record<string, number>>;
  pdfTravailleur(n: number, tours: number): Promise<{ premier: number; chaud: number }>;
  pdfPhases(n: number): Promise<Record<string, number>>;
  pdfPremierPhases(n: number): Promise<Record<string, number>>;
  pdfPrepare(n: number): Promise<Record<string, number>>;
  pdfAnticipe(n: number, lectures: number[]): Promise<Record<string, number>>;
  pdfChargement(tours: number): Promise<Record<string, Record<string, number>>>;
  csvExport(n: number): Promise<number>;
  csvImport(n: number): Promise<number>;
  impression(n: number): Promise<number>;
};

const { page, fermer } = await ouvrirPageDocuments();
try {
  const appeler = <T>(f: (b: Banc) => Promise<T>) => page.evaluate(`(${f.toString()})(window.__banc)`) as Promise<T>;
  const ms = (v: number) => `${v.toFixed(0)} ms`;
  const voulues = process.argv.slice(2);
  const voulue = (nom: string) => voulues.length === 0 || voulues.includes(nom);
  const charge = () => `(charge ${loadavg()[0].toFixed(2)})`;
  const enPhases = (phases: Record<string, number>) =>
    Object.entries(phases)
      .map(([nom, v]) => `${nom} ${ms(v)}`)
      .join(', ');
  if (voulues.includes('pdfPremierPhases')) {
    const phases = await appeler((b) => b.pdfPremierPhases(500));
    const texte = enPhases(phases);
    console.log(`PDF état 500 fiches, première construction sur la page : ${texte} ${charge()}`);
  }
  if (voulues.includes('pdfChargement')) {
    const variantes = await appeler((b) => b.pdfChargement(5));
    for (const [variante, phases] of Object.entries(variantes))
      console.log(`Chargement du générateur, polices ${variante} (médiane de 5) : ${enPhases(phases)} ${charge()}`);
  }
  if (voulue('pdf')) {
    const pdf = await appeler((b) => b.pdf(500, 5));
    console.log(
      `PDF état 500 fiches paysage : premier ${ms(pdf.premier)} (chargement compris), chaud ${ms(pdf.chaud)} (médiane de 5), ${((pdf.octets * 0.75) / 1024).toFixed(0)} Kio ${charge()}`,
    );
  }
  if (voulue('pdfPhases')) {
    const phases = await appeler((b) => b.pdfPhases(500));
    const texte = enPhases(phases);
    console.log(`PDF état 500 fiches, phases à chaud sur la page : ${texte} ${charge()}`);
  }
  // The worker is one per page: each measure through it starts on a fresh page.
  const pageNeuve = async () => {
    await page.reload();
    await page.waitForFunction(() => '__banc' in window);
  };
  if (voulue('pdfTravailleur')) {
    await pageNeuve();
    const pdf = await appeler((b) => b.pdfTravailleur(500, 5));
    console.log(
      `PDF état 500 fiches paysage par le worker : premier ${ms(pdf.premier)} (démarrage compris), chaud ${ms(pdf.chaud)} (médiane de 5) ${charge()}`,
    );
  }
  if (voulue('pdfPrepare')) {
    // Fresh pages in turn: the worker started by the click itself (the reference), then started
    // as a viewer opens; medians over the rounds.
    const tours = 3;
    const clic: number[] = [];
    const prepares: Record<string, number>[] = [];
    for (let i = 0; i < tours; i += 1) {
      await pageNeuve();
      clic.push((await appeler((b) => b.pdfTravailleur(500, 1))).premier);
      await pageNeuve();
      prepares.push(await appeler((b) => b.pdfPrepare(500)));
    }
    const mediane = (l: number[]) => [...l].sort((a, b) => a - b)[Math.floor(l.length / 2)];
    const phases = Object.fromEntries(Object.keys(prepares[0]).map((k) => [k, mediane(prepares.map((p) => p[k]))]));
    console.log(
      `PDF état 500 fiches par le worker (médianes de ${tours} pages neuves) : démarré au clic, premier ${ms(mediane(clic))} ; démarré à l'ouverture du visualiseur, ${enPhases(phases)} ${charge()}`,
    );
    const tour = (i: number) => `clic ${ms(clic[i])} / ${enPhases(prepares[i])}`;
    console.log(`  tour par tour : ${clic.map((_, i) => tour(i)).join(' ; ')}`);
  }
  if (voulues.includes('pdfAnticipe')) {
    await pageNeuve();
    for (let tour = 1; tour <= 3; tour += 1) {
      const mesures = await appeler((b) => b.pdfAnticipe(500, [0, 400, 1000]));
      console.log(
        `PDF état 500 fiches, construit pendant la lecture de l'aperçu (tour ${tour}) : ${enPhases(mesures)} ${charge()}`,
      );
    }
  }
  if (voulue('visualiseur'))
    console.log(
      `Visualiseur, première page d'un état de 500 fiches : ${ms(await appeler((b) => b.visualiseur(500)))} ${charge()}`,
    );
  if (voulue('csvExport'))
    console.log(`Export CSV 2 000 fiches : ${(await appeler((b) => b.csvExport(2000))).toFixed(1)} ms ${charge()}`);
  if (voulue('csvPhases')) {
    const phases = await appeler((b) => b.csvPhases(2000));
    const texte = enPhases(phases);
    console.log(`Import CSV 2 000 lignes, phases (une transaction) : ${texte} ${charge()}`);
  }
  if (voulue('csvImport'))
    console.log(`Import CSV 2 000 lignes par le magasin : ${ms(await appeler((b) => b.csvImport(2000)))} ${charge()}`);
  if (voulue('impression'))
    console.log(`Page d'impression 500 lignes prête : ${ms(await appeler((b) => b.impression(500)))} ${charge()}`);
} finally {
  await fermer();
}
