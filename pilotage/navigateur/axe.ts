// axe-core run inside the page: the serious and critical faults of what is on screen, and landmarks.
import { readFile } from 'node:fs/promises';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';

const SCRIPT_AXE = fileURLToPath(new URL('../../node_modules/axe-core/axe.min.js', import.meta.url));
let source: Promise<string> | undefined;

export interface Violation {
  ecran: string;
  regle: string;
  impact: string;
  cible: string;
  aide: string;
}

/** Landmark faults are only "moderate" for axe, but without them a screen reader cannot jump to the content. */
const REPERES = (regle: string) => regle === 'region' || regle.startsWith('landmark-');

/** Runs axe on the whole page and keeps the serious and critical violations and landmark faults, one per node. */
export async function violationsGraves(page: Page, ecran: string): Promise<Violation[]> {
  source ??= readFile(SCRIPT_AXE, 'utf8');
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ content: await source });
  const trouvees = await page.evaluate(async () => {
    const axe = (window as unknown as { axe: typeof import('axe-core') }).axe;
    const resultat = await axe.run(document, { resultTypes: ['violations'] });
    return resultat.violations.flatMap((v) =>
      v.nodes.map((n) => ({
        regle: v.id,
        impact: n.impact ?? v.impact ?? '',
        cible: n.target.join(' '),
        aide: `${v.help} — ${n.failureSummary ?? ''}`.replace(/\s+/g, ' '),
      })),
    );
  });
  return trouvees
    .filter((v) => v.impact === 'serious' || v.impact === 'critical' || REPERES(v.regle))
    .map((v) => ({ ecran, ...v }));
}

/** One line per violation: screen, rule, target and help. */
export function decrireViolations(violations: readonly Violation[]): string {
  return violations.map((v) => `[${v.ecran}] ${v.regle} (${v.impact}) ${v.cible}\n    ${v.aide}`).join('\n');
}
