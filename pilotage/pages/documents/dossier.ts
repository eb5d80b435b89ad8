// Where the test page is built: outside the repository, so nothing lints or ships it.
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const DOSSIER_HARNAIS = join(tmpdir(), 'korvex-harnais-documents');
